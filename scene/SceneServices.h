// What the scenes ask of the program that runs them: the renderer their models draw under, the
// back-buffer camera "SYSTEM", the game session, and closing the program. The application
// provides them and sets itself here when it is made; tests may set their own.
#pragma once

class CGameSession;
class HGRenderer;
class HGScreenCamera;

class SceneServices {
public:
    // The renderer and the camera exist from the start-up that makes the first scene until
    // shut-down; NULL outside that time.
    virtual HGRenderer* GetRenderer() = 0;
    virtual HGScreenCamera* GetScreenCamera() = 0;
    // The one session of the program's life.
    virtual CGameSession* GetSession() = 0;
    // Asks the program to close: its window closes once the current frame is done.
    virtual void RequestClose() = 0;

    // The services the scenes use; NULL when there are none.
    static void Set(SceneServices* services);
    static SceneServices* Get();

protected:
    ~SceneServices() = default;
};
