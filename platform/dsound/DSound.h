// DirectSound 8 as the game uses it: one device object, secondary buffers of PCM data
// (created, duplicated, locked, played once or looped, stopped, restored) and the primary
// buffer whose format sets the output. The buffers are mixed by our own mixer in SDL's
// audio callback. Objects are counted references: AddRef and Release, deleted at zero.
#pragma once

#include "platform/win32/Unknown.h"
#include "platform/win32/WaveFormat.h"
#include "platform/win32/WinTypes.h"

#include <cstdint>

constexpr HRESULT DS_OK = S_OK;
constexpr HRESULT DS_NO_VIRTUALIZATION = MAKE_HRESULT(0, 0x878, 10);
constexpr HRESULT DSERR_ALLOCATED = MAKE_HRESULT(1, 0x878, 10);
constexpr HRESULT DSERR_CONTROLUNAVAIL = MAKE_HRESULT(1, 0x878, 30);
constexpr HRESULT DSERR_INVALIDPARAM = E_INVALIDARG;
constexpr HRESULT DSERR_INVALIDCALL = MAKE_HRESULT(1, 0x878, 50);
constexpr HRESULT DSERR_GENERIC = E_FAIL;
constexpr HRESULT DSERR_PRIOLEVELNEEDED = MAKE_HRESULT(1, 0x878, 70);
constexpr HRESULT DSERR_OUTOFMEMORY = E_OUTOFMEMORY;
constexpr HRESULT DSERR_BADFORMAT = MAKE_HRESULT(1, 0x878, 100);
constexpr HRESULT DSERR_UNSUPPORTED = E_NOTIMPL;
constexpr HRESULT DSERR_NODRIVER = MAKE_HRESULT(1, 0x878, 120);
constexpr HRESULT DSERR_BUFFERLOST = MAKE_HRESULT(1, 0x878, 150);
constexpr HRESULT DSERR_NOAGGREGATION = CLASS_E_NOAGGREGATION;

constexpr DWORD DSSCL_NORMAL = 1;
constexpr DWORD DSSCL_PRIORITY = 2;
constexpr DWORD DSSCL_EXCLUSIVE = 3;
constexpr DWORD DSSCL_WRITEPRIMARY = 4;

constexpr DWORD DSBCAPS_PRIMARYBUFFER = 0x00000001;
constexpr DWORD DSBCAPS_STATIC = 0x00000002;
constexpr DWORD DSBCAPS_LOCHARDWARE = 0x00000004;
constexpr DWORD DSBCAPS_LOCSOFTWARE = 0x00000008;
constexpr DWORD DSBCAPS_CTRL3D = 0x00000010;
constexpr DWORD DSBCAPS_CTRLFREQUENCY = 0x00000020;
constexpr DWORD DSBCAPS_CTRLPAN = 0x00000040;
constexpr DWORD DSBCAPS_CTRLVOLUME = 0x00000080;
constexpr DWORD DSBCAPS_CTRLPOSITIONNOTIFY = 0x00000100;
constexpr DWORD DSBCAPS_CTRLFX = 0x00000200;
constexpr DWORD DSBCAPS_STICKYFOCUS = 0x00004000;
constexpr DWORD DSBCAPS_GLOBALFOCUS = 0x00008000;
constexpr DWORD DSBCAPS_GETCURRENTPOSITION2 = 0x00010000;
constexpr DWORD DSBCAPS_MUTE3DATMAXDISTANCE = 0x00020000;
constexpr DWORD DSBCAPS_LOCDEFER = 0x00040000;

constexpr DWORD DSBSTATUS_PLAYING = 0x00000001;
constexpr DWORD DSBSTATUS_BUFFERLOST = 0x00000002;
constexpr DWORD DSBSTATUS_LOOPING = 0x00000004;

constexpr DWORD DSBPLAY_LOOPING = 0x00000001;

constexpr DWORD DSBLOCK_FROMWRITECURSOR = 0x00000001;
constexpr DWORD DSBLOCK_ENTIREBUFFER = 0x00000002;

constexpr LONG DSBVOLUME_MIN = -10000;
constexpr LONG DSBVOLUME_MAX = 0;
constexpr LONG DSBPAN_LEFT = -10000;
constexpr LONG DSBPAN_CENTER = 0;
constexpr LONG DSBPAN_RIGHT = 10000;
constexpr DWORD DSBFREQUENCY_ORIGINAL = 0;
constexpr DWORD DSBFREQUENCY_MIN = 100;
constexpr DWORD DSBFREQUENCY_MAX = 200000;
constexpr DWORD DSBSIZE_MIN = 4;
constexpr DWORD DSBSIZE_MAX = 0x0FFFFFFF;

constexpr GUID DS3DALG_DEFAULT = GUID_NULL;

struct DSBUFFERDESC {
    DWORD dwSize; // sizeof(DSBUFFERDESC)
    DWORD dwFlags;
    DWORD dwBufferBytes;
    DWORD dwReserved;
    LPWAVEFORMATEX lpwfxFormat;
    GUID guid3DAlgorithm;
};
typedef const DSBUFFERDESC* LPCDSBUFFERDESC;

struct IDirectSoundBuffer : IUnknown {
    virtual HRESULT GetStatus(DWORD* status) = 0;
    // Hands out the bytes from `offset` (wrapping to the start into the second part); what
    // is written there reaches the buffer at Unlock.
    virtual HRESULT Lock(DWORD offset, DWORD bytes, LPVOID* part1, DWORD* bytes1, LPVOID* part2,
                         DWORD* bytes2, DWORD flags) = 0;
    virtual HRESULT Unlock(LPVOID part1, DWORD bytes1, LPVOID part2, DWORD bytes2) = 0;
    virtual HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) = 0;
    virtual HRESULT Stop() = 0;
    virtual HRESULT SetCurrentPosition(DWORD position) = 0;
    virtual HRESULT SetFormat(LPCWAVEFORMATEX format) = 0;
    virtual HRESULT SetVolume(LONG volume) = 0;
    virtual HRESULT SetFrequency(DWORD frequency) = 0;
    virtual HRESULT SetPan(LONG pan) = 0;
    virtual HRESULT Restore() = 0;
};
typedef IDirectSoundBuffer* LPDIRECTSOUNDBUFFER;

struct IDirectSound8 : IUnknown {
    virtual HRESULT CreateSoundBuffer(LPCDSBUFFERDESC desc, LPDIRECTSOUNDBUFFER* buffer,
                                      void* outer) = 0;
    virtual HRESULT DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER original,
                                         LPDIRECTSOUNDBUFFER* duplicate) = 0;
    virtual HRESULT SetCooperativeLevel(HWND window, DWORD level) = 0;
};
typedef IDirectSound8* LPDIRECTSOUND8;

// Opens the default output (`device` NULL or GUID_NULL). Without a usable audio device
// (no driver, or SDL_AUDIODRIVER naming one that cannot start) it returns DSERR_NODRIVER.
HRESULT DirectSoundCreate8(LPCGUID device, LPDIRECTSOUND8* object, void* outer);

// Calls of this stand-in only, for tests and tools.
//
// While manual mixing is on, devices created afterwards open no audio output: what they
// would play is produced only by DSoundRender.
void DSoundSetManualMixing(bool manual);
// Mixes the next `frames` frames of the device's output into `out` (interleaved signed
// 16-bit samples, the primary buffer's channel count), advancing every playing buffer as
// the audio output does.
void DSoundRender(LPDIRECTSOUND8 device, int16_t* out, DWORD frames);
// Makes every secondary buffer of the device lost, as when another program takes the sound
// hardware: playing stops, Play and Lock fail with DSERR_BUFFERLOST, and Restore fails
// `failingRestores` times (always when negative) before it succeeds and hands back the
// memory filled with the byte 0x55 (its contents are lost).
void DSoundLoseBuffers(LPDIRECTSOUND8 device, int failingRestores);
