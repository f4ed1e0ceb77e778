/*
 * Maps each framework or system error code to the fixed UTF-8 text that ShowError shows. The
 * returned pointer is to a string literal, so it stays valid for the whole run and is never freed.
 */
#include "d3dapp/FrameworkErrors.h"

#include "platform/d3d9/D3D9Errors.h"

const char* FrameworkErrorText(HRESULT code) {
    switch (code) {
    case HGERR_NODIRECT3D:
        return "Direct3Dを初期化出来ません。最新版のDirectXがインストールされているか確認してくださ"
               "い。";
    case HGERR_NOCOMPATIBLEDEVICES:
        return "このコンピュータではプログラムを起動できません。グラフィックボードの交換などを行う"
               "必要があります。";
    case HGERR_NOWINDOWABLEDEVICES:
        return "このプログラムは現在の画面設定では起動できません。画面設定を16ビットか32ビットカラ"
               "ーに変更してください。";
    case HGERR_NOHARDWAREDEVICE:
        return "このコンピュータには3Dアクセラレータが搭載されていません。";
    case HGERR_HALNOTCOMPATIBLE:
        return "このコンピュータに搭載されている3Dアクセラレータに不足している機能があります。";
    case HGERR_NOWINDOWEDHAL:
        return "このコンピュータに搭載されている3Dアクセラレータではウィンドウモードで実行する事が"
               "出来ません。";
    case HGERR_NODESKTOPHAL:
        return "現在の画面設定ではウィンドウモードで実行する事が出来ません。";
    case HGERR_NOHALTHISMODE:
        return "現在の画面設定で3Dアクセラレータ機能を使用することが出来ません。";
    case HGERR_NONZEROREFCOUNT:
        // This text and the null-reference text are in English and carry their own line breaks.
        return "A D3D object has a non-zero reference\n"
               "count (meaning things were not properly\n"
               "cleaned up).";
    case HGERR_MEDIANOTFOUND:
    // A system file-not-found shares the missing-media text.
    case HGERR_FILENOTFOUND:
        return "メディアが見つかりません。";
    case HGERR_RESETFAILED:
        return "Direct3Dデバイスをリセットする事が出来ません。";
    case HGERR_NULLREFDEVICE:
        return "Warning: Nothing will be rendered.\n"
               "The reference rendering device was selected, but your\n"
               "computer only has a reduced-functionality reference device\n"
               "installed.  Install the DirectX SDK to get the full\n"
               "reference device.\n";
    case E_OUTOFMEMORY:
        return "実行するためのメモリの空き容量が不足しています。";
    case D3DERR_OUTOFVIDEOMEMORY:
        return "実行するためのビデオメモリの空き容量が不足しています。";
    // Any other code, HGERR_NOWINDOW among them, gets the internal-error text; ShowError adds its
    // closing line for the kind after whichever text is returned.
    default:
        return "アプリケーション内部でエラーが発生しました。";
    }
}
