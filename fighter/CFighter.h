// One fighter in a fight: its animated model, its physical state in the arena, its status
// machine and its cameras for photographs. The stage creates both fighters, drives each through
// the event tree with the update event (Step) and the draw event (Draw) once per frame, hands
// each a copy of the other's state every frame and deletes them at the end of the fight. The
// fighter classes of the nine fighters stand on it.
//
// The fighter talks to the stage only through its own sender, whose first listener is the
// stage. Everything else reaches it as a named message at OnMessage: requests of the
// controllers, the commands its motions carry, device messages and, through the stage, what
// the opponent sends. It sends itself "StatusChange" through OnMessage as well, so that fighter
// classes see every request.
//
// It works without a device and without a resource owner: then it loads no models, makes no
// textures and takes no photographs, and the step and the status machine run as they do in a
// fight.
#pragma once

#include "engine/attachment/AttachmentRef.h"
#include "engine/core/HGEventObject.h"
#include "engine/core/HGMessageSender.h"
#include "engine/motion/HGMotionObject.h"
#include "engine/render/CJudgeRenderTarget.h"
#include "engine/render/CUserRenderTarget.h"
#include "fighter/CFighterState.h"
#include "fighter/StageMessages.h"
#include "fighter/StatusScript.h"
#include "platform/classlib/CString.h"

#include <cstdint>
#include <memory>
#include <vector>

class CHitRecord;
class HGResourceMgr;
class HGTextureDrawerAttachment;

class CFighter : public HGEventObject, public HGMessageListener, public HGMessageSender {
public:
    // Side 0 starts at (-1, 0, 0), side 1 at (1, 0, 0), both facing the centre, in the status
    // "ST_START" (entered silently: the status name stays empty) with the model playing
    // "MOT_START". Models and textures load through the parent's caches; problems of the status
    // script are shown in a message box.
    CFighter(HGResourceMgr* parent, const CString& modelPath, const CString& statusScriptPath,
             HGMessageListener* stage, int16_t side, int32_t hipIndex, int32_t fighterId);
    // Sends "DestroyFighter" (argument 0) to every listener first, so that what the fighter
    // made ends with it; then takes its cameras out of the renderer.
    ~CFighter() override;

    // Event 0 runs the step, event 1 draws; always 1.
    uint32_t HandleEvent(uint32_t id, uint32_t arg) override;
    // The fighter's commands (CFighterCommands.cpp); a name that is none of them is ignored.
    // A command whose text is missing reads it as empty, and its numbers as the C library's
    // atof and atoi read them; a number that reads as infinite or not a number counts as 0.
    uint32_t OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override;
    // What the opponent sends through the stage: handled as a message without a sender. The
    // device's own messages are not the opponent's to send and are ignored.
    void ReceiveFromEnemy(const CString& message, uintptr_t arg);
    // The opponent's photograph of this fighter, passed on by the stage (CFighterCaptured.cpp).
    // A good or great one takes the pending damage from the vital at once and leaves the
    // captured mark on the fighter; when that knocks the fighter out, the record says so and
    // the fighter falls ("EX_DAMAGE3", with "BACK" when its opponent is behind it). A bad one
    // changes nothing.
    void OnCaptured(CaptureRecord& record);

    CFighterState& GetState() { return m_State; }
    const CFighterState& GetOpponentState() const { return m_OpponentState; }
    void SetOpponentState(const CFighterState& state) { m_OpponentState = state; }
    HGResourceMgr* GetParent() const { return m_pParent; }
    int16_t GetSide() const { return m_nSide; }
    int32_t GetFighterId() const { return m_nFighterId; }
    // Where the motion's "Eye" note is: photographs are taken from there.
    const D3DXVECTOR3& GetEye() const { return m_vEye; }

    // The status machine (CFighterStatus.cpp).

    // Switches to the request's destination when the current request table has the request
    // as EXECUTE or REALTIME: the buffer is emptied, the destination's motion and a fresh copy
    // of its request table become current, the status name is set, the status frames start
    // from 0, and then the model changes to the motion (so that commands of the motion's first
    // frame meet the new status). A destination that is no status drops the request.
    void ExecuteRequest(const CString& request);
    // Whether the request is in the current table, not REJECT, and the gauge ("GetExgage" to
    // the stage, in whole bars) covers its cost.
    bool CanExecute(const CString& request);
    // A "StatusChange": "RQ_SHOT" becomes the shot of the opponent's hip elevation; a REALTIME
    // request switches at once, a POOL or EXECUTE one waits in the buffer when the buffer is
    // empty; then holding back arms the guard event "EX_GUARD".
    void OnStatusChange(const CString& request);
    // Every fight frame before the judges: "EX_GUARDEND" becomes REALTIME, a braced fighter
    // cannot change its guard height, and the alert heights are cleared.
    void UpdateGuard();

    // The fighter's answer to a judge's message (CFighterHit.cpp): own is the copy of the
    // fighter's record that sends it, partner the copy of the other side's record.
    //   "Guarded" (its guard stopped an attack): the request "EX_FUNBARI", a guard spark in
    //     front of it halfway up between the two spheres, "StopMotion" 8 and "AddExgage" 2.
    //   "Rejected" (its attack was guarded): "AddExgage" 3.
    //   "Attacked" (its attack hit): a hit spark between the spheres (bloody for a "BLOOD"
    //     attack), one more in the combo count (the combo display starts again from the second
    //     hit on), "AddScore" B x 10 and "AddExgage" A / 6.
    //   "Damaged" (it was hit): the damage reaction of the attack type ("BACK" appended for a
    //     blow from behind, which also counts 1.5 times), the pending damage raised by A and
    //     the vital lowered by B; a blow that leaves no vital knocks down whatever its type.
    //     Then "StopMotion" 8.
    //   "Alerted" (an attack is coming): the guard is not ended in this frame, "EX_GUARD" is
    //     requested, a braced fighter may change its guard height, and the heights of the
    //     warning are added to the alert heights.
    // Reports go to the stage through the fighter's sender; requests to the fighter itself.
    void OnHit(const CString& message, const CHitRecord& own, const CHitRecord& partner);
    // Hits landed in the current chain.
    int32_t GetComboCount() const { return m_nComboCount; }
    // 0 idle, 1 a photograph asked for ("Shot"), 2 its views aimed and drawn this frame, to be
    // judged by the next step.
    int32_t GetShotState() const { return m_nShotState; }

    // The opponent's direction in the fighter's frame: 0 straight ahead, positive toward its
    // local +x, within -pi..pi.
    float AngleToOpponent() const;
    // The elevation of the opponent's hip point seen from the eye, positive upward.
    float RelativeFacing() const;

    const CStatusTable& GetStatusTable() const { return m_StatusTable; }
    const CString& GetCurrentMotion() const { return m_CurrentMotion; }
    const CRequestTable& GetRequests() const { return m_Requests; }
    const CString& GetBuffered() const { return m_Buffered; }

    // What keeps the fighter from fighting, for a message: "" when its model is loaded with
    // its start motion and its status script was read with its start status; else what and
    // why.
    CString GetLoadProblem() const;

    HGMotionObject& GetModel() { return m_Model; }
    HGMotionObject& GetComboModel() { return m_ComboModel; }
    HGMotionObject& GetFinderModel() { return m_FinderModel; }
    HGMotionObject& GetFinishModel() { return m_FinishModel; }
    HGRenderTarget* GetUserCamera() const { return m_pUserCamera.get(); }
    HGRenderTarget* GetJudgeCamera() const { return m_pJudgeCamera.get(); }
    // The read-back copies of the two views and the knock-out photograph; NULL while the
    // device's objects are deleted, or when the device refused them.
    IDirect3DTexture9* GetUserCopy() const { return m_pUserCopy; }
    IDirect3DTexture9* GetJudgeCopy() const { return m_pJudgeCopy; }
    IDirect3DTexture9* GetFinishTexture() const { return m_FinishSlot.m_pTexture; }
    // The newest photograph (NULL before the first) and the knock-out photograph, each with
    // the photograph's frame as its one cell: the viewfinder's and the finish display's
    // drawers show them.
    HGTexture* GetPhotoSlot() { return &m_PhotoSlot; }
    HGTexture* GetFinishSlot() { return &m_FinishSlot; }

    // The sides of the photo view (and of the photographs) and of the judging view.
    static constexpr int32_t USER_SIZE = 512;
    static constexpr int32_t JUDGE_SIZE = 128;
    // The photograph's frame in a square texture of that size: aspect 201 : 135, the full
    // width, centred vertically.
    static HGTextureCell PhotoFrame(int32_t size);

    // Two fighters never stand farther apart along the floor than this: the step pulls the
    // farther one back.
    static constexpr float TETHER_DISTANCE = 5.0f;
    // The parts of the step that the state's own speed and gravity make (CFighterStep.cpp),
    // between which the step pushes the fighters apart and tethers them: gravity pulls a
    // fighter off the floor down and the speed (in the fighter's own frame) moves it; then a
    // fighter coming down to the floor lands on it (whether it landed).
    static void Move(CFighterState& state);
    static bool Land(CFighterState& state);
    // What "GravityControl" and "SpeedControl" do with their texts (CFighterCommands.cpp).
    static void ControlGravity(CFighterState& state, const CString& text);
    static void ControlSpeed(CFighterState& state, const CString& text);

private:
    // Once per frame (CFighterStep.cpp).
    void Step();
    // Into the camera being filled (CFighterDraw.cpp).
    void Draw();

    // Parts of the step; d is the horizontal distance to the opponent.
    float HorizontalDistance() const;
    void PushApart(float d);
    void Tether(float d);
    void UpdateThrowWindow(float d);
    void Follow(float d);
    void CountDownGetup();

    // Sends itself "StatusChange" with the name.
    void RaiseEvent(const CString& name);
    // Gives the rule's kind (and, when given, destination) to the current request, if present.
    void Rewrite(const char* request, RequestKind kind, const char* destination = nullptr);
    // "RQ_SHOT" as the shot of the opponent's hip elevation.
    CString ShotRequest() const;
    void ArmGuard(const CString& request);
    // A vector of the arena in the fighter's frame.
    D3DXVECTOR3 ToLocal(const D3DXVECTOR3& vector) const;

    void CreateDeviceTextures();
    void ReleaseDeviceTextures();
    // One level, usage 0, X8R8G8B8; NULL when there is no device or it refuses.
    static IDirect3DTexture9* CreateSquareTexture(int32_t size, D3DPOOL pool);
    // Facing along the horizontal direction: the fighter looks along its local +z.
    static D3DXQUATERNION Facing(const D3DXVECTOR3& direction);

    // The photograph (CFighterPhoto.cpp), the last part of the step: state 1 aims both views
    // at the opponent and lets the renderer draw them; state 2 reads them back and judges.
    void AimPhoto();
    void JudgePhoto();
    // Whether both views have their surfaces and the read-back copies and the knock-out
    // photograph exist: a photograph is never taken without them.
    bool CanPhotograph() const;
    // Gives the drawers of the viewfinder and the finish display what they show: the newest
    // photograph and its rank, and the knock-out photograph once there is one.
    void ShowPhotos();
    // Before the textures go with the device's objects: keeps the pictures of the newest and
    // the knock-out photograph. After they are made again: puts the pictures back.
    void KeepPhotos();
    void RestorePhotos();

    // The commands (CFighterCommands.cpp).
    void StatusChangeCommand(uintptr_t arg, HGMessageSender* sender);
    void ExecutableStatusChangeCommand(uintptr_t arg, HGMessageSender* sender);
    void HeightControlCommand(uintptr_t arg, HGMessageSender* sender);
    void GravityControlCommand(uintptr_t arg, HGMessageSender* sender);
    void SpeedControlCommand(uintptr_t arg, HGMessageSender* sender);
    void RotControlCommand(uintptr_t arg, HGMessageSender* sender);
    void FollowControlCommand(uintptr_t arg, HGMessageSender* sender);
    void RefollowCommand(uintptr_t arg, HGMessageSender* sender);
    void ForceFollowCommand(uintptr_t arg, HGMessageSender* sender);
    void ForceLostCommand(uintptr_t arg, HGMessageSender* sender);
    void SetGetupCounterCommand(uintptr_t arg, HGMessageSender* sender);
    void ShotCommand(uintptr_t arg, HGMessageSender* sender);
    void PosNoteCommand(uintptr_t arg, HGMessageSender* sender);
    void DeleteDeviceObjectsCommand(uintptr_t arg, HGMessageSender* sender);
    void InitDeviceObjectsCommand(uintptr_t arg, HGMessageSender* sender);
    void ChainBreakedCommand(uintptr_t arg, HGMessageSender* sender);
    void MuboubiCommand(uintptr_t arg, HGMessageSender* sender);
    void ShutterChanceCommand(uintptr_t arg, HGMessageSender* sender);
    void ToEnemyCommand(uintptr_t arg, HGMessageSender* sender);
    void CreateStopAndPlayCommand(uintptr_t arg, HGMessageSender* sender);
    void AddExgageCommand(uintptr_t arg, HGMessageSender* sender);
    void SubtructExgageCommand(uintptr_t arg, HGMessageSender* sender);
    void ChangeDestStatusCommand(uintptr_t arg, HGMessageSender* sender);
    void AttachmentCreatedCommand(uintptr_t arg, HGMessageSender* sender);
    // A judge's message: handled only when it comes from a hit record about another one.
    template <const char* Message>
    void JudgeCommand(uintptr_t arg, HGMessageSender* sender);

    // The reactions (CFighterHit.cpp).
    void OnGuarded(const CHitRecord& guard, const CHitRecord& attack);
    void OnRejected(const CHitRecord& attack, const CHitRecord& guard);
    void OnAttacked(const CHitRecord& attack, const CHitRecord& damage);
    void OnDamaged(const CHitRecord& damage, const CHitRecord& attack);
    void OnAlerted(const CHitRecord& damage, const CHitRecord& alert);
    // Sends the stage a report with a number.
    void Report(const char* message, int32_t value);

    HGResourceMgr* m_pParent;
    // The stage, the first listener of the fighter's sender; NULL for a fighter on its own.
    HGMessageListener* m_pStage;
    int16_t m_nSide;
    // The hip picture drawn: the picture number of the fighter's hip-texture pattern.
    int32_t m_nHipIndex;
    int32_t m_nFighterId;
    CFighterState m_State;
    CFighterState m_OpponentState;

    // The newest photograph and the knock-out photograph (the managed finish texture) with
    // the photograph's frame as their cell; the drawers that show them hold these records.
    HGTexture m_PhotoSlot;
    HGTexture m_FinishSlot;

    // The fighter ("PR_NORMAL"), its combo counter ("PR_COMBO", kept out of the photo views),
    // the viewfinder with the last photograph and the knock-out photograph.
    HGMotionObject m_Model;
    HGMotionObject m_ComboModel;
    HGMotionObject m_FinderModel;
    HGMotionObject m_FinishModel;

    CStatusTable m_StatusTable;
    // The status script, and whether it could be read.
    CString m_strStatusScript;
    bool m_bStatusScriptRead = false;
    CString m_CurrentMotion;
    // A copy of the current status's requests, rewritten while the status lasts.
    CRequestTable m_Requests;
    // One waiting request, or empty.
    CString m_Buffered;
    int32_t m_nComboCount = 0;
    int32_t m_nShotState = 0;
    // The rank cell of the newest photograph's judgement; -1 before the first.
    int16_t m_nRankCell = -1;
    // Whether a photograph knocked the opponent out and fills the finish texture.
    bool m_bFinishTaken = false;
    // The pictures of the newest and the knock-out photograph while the device's objects are
    // gone (X8R8G8B8 words, row after row); empty otherwise.
    std::vector<uint32_t> m_KeptPhoto;
    std::vector<uint32_t> m_KeptFinish;

    D3DXVECTOR3 m_vEye{0, 0, 0};
    // The 512 x 512 photo view and the 128 x 128 view in which the opponent's hip is counted;
    // both disabled until a photograph is taken.
    std::unique_ptr<CUserRenderTarget> m_pUserCamera;
    std::unique_ptr<CJudgeRenderTarget> m_pJudgeCamera;
    IDirect3DTexture9* m_pUserCopy = nullptr;
    IDirect3DTexture9* m_pJudgeCopy = nullptr;
    // The drawers of the viewfinder ("Photo", "PhotoRank") and of the finish display
    // ("FinishPhoto", "FinishPhotoEffect"), while their attachments live.
    AttachmentRef<HGTextureDrawerAttachment> m_PhotoDrawer;
    AttachmentRef<HGTextureDrawerAttachment> m_PhotoRankDrawer;
    AttachmentRef<HGTextureDrawerAttachment> m_FinishPhotoDrawer;
    AttachmentRef<HGTextureDrawerAttachment> m_FinishPhotoEffectDrawer;
};
