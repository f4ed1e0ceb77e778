// A scene of the game: the opening, the title, the character select, a round of the fight and
// so on (SceneKind). Exactly one scene runs at a time, g_pCurrentScene. It is subscribed below
// the renderer for the update and draw events, listens to the device-lifecycle messages and
// holds the game session, which carries the match from scene to scene. A scene decides by
// itself when it is done: its update step then calls ChangeScene, which makes the successor
// and deletes the scene, and returns what ChangeScene returned (0). Deleting a scene takes it
// out of the tree and off the sender; it leaves g_pCurrentScene to the successor.
#pragma once

#include "engine/core/HGEventObject.h"
#include "engine/core/HGMessageSender.h"
#include "scene/SceneChain.h"

#include <cstdint>

class CGameSession;
class HGMessageSender;
class HGMotionObject;
class HGRenderer;

class CScene : public HGEventObject, public HGMessageListener {
public:
    // Subscribes below the renderer for the update and then the draw event, both skipping the
    // current frame (the scene's first update comes in the next frame), registers with the
    // device-lifecycle sender and becomes the current scene. The session is not owned and is
    // the same for every scene.
    CScene(HGRenderer* renderer, CGameSession* session, SceneKind kind);

    // Moves the scene's own frame counters on by that many frames, as though it had waited them
    // out with nothing pressed; what it plays goes on from where it is. Tests use it to reach
    // what a scene does after a long wait. Scenes without such counters have nothing to move.
    virtual void FastForward(int /*frames*/) {}

    // The update event runs Step, whose result is returned: 0 once the scene has handed over
    // (it no longer exists, and the event goes no further). The draw event runs SubmitModels,
    // which gives the scene's own models to the camera being filled, and goes on to what lies
    // below the scene.
    uint32_t HandleEvent(uint32_t id, uint32_t arg) override;
    // One frame of the scene; 0 when it has handed over.
    virtual uint32_t Step() { return 1; }
    // The scene's own models, to the camera being filled.
    virtual void SubmitModels() {}

    // The scene's place in the chain.
    SceneKind GetKind() const { return m_kind; }

protected:
    // Hands over to the next scene of the chain: stops the session's music and ambience and
    // empties the resource caches where the chain says so, makes the successor with the same
    // renderer and session, and deletes this scene. Returns 0, which the update step must
    // return at once: nothing of the scene may be touched afterwards, and the event is not
    // passed on to the scene's subscribers. When the chain has no such step or the successor
    // cannot be made, a message box says so, there is no current scene afterwards and the
    // program ends.
    uint32_t ChangeScene(SceneKind next);
    // The draw step of the scenes that show two models: both are submitted to the camera being
    // filled, first before second.
    static void SubmitTwoModels(HGMotionObject& first, HGMotionObject& second);
    // Loads the model of the fighter (by id) for a scene that shows the fighter by itself: the
    // model's messages come to this scene, it draws among the normal models ("PR_NORMAL"),
    // turned about the y axis by the angle, and plays the motion.
    void LoadFighterModel(HGMotionObject& model, int fighter, float turn, const char* motion);
    // The scenes whose models carry camera motions: on "AttachmentCreated" from a camera
    // controller, the controller gets the back-buffer camera "SYSTEM", so that the model's
    // camera motion steers the picture. True when the message was such a controller's.
    static bool GiveScreenCamera(const CString* message, HGMessageSender* sender);
    // Whether the model can play the motion that the scene cannot do without. When it cannot,
    // a message box says that the scene cannot be shown and why (the model's file and what it
    // lacks; with gameEnds, that the game ends), and the scene notes it (CannotShow): its step
    // then moves on as its hand-over allows, rather than wait for a motion that never plays.
    bool CheckShowable(const HGMotionObject& model, const CString& motion, bool gameEnds = false);
    bool CannotShow() const { return m_bCannotShow; }

    CGameSession* m_pSession;

private:
    HGRenderer* m_pRenderer;
    SceneKind m_kind;
    bool m_bCannotShow = false;
};

// The running scene. Only a scene's constructor sets it, except that it becomes NULL when the
// chain ends because a successor could not be made: the application closes when it finds no
// current scene after a frame. The application deletes the scene it points to at shut-down.
extern CScene* g_pCurrentScene;
