/*
 * Builds the document, frame and view through the stored maker functions, and keeps the document
 * and frame. The frame owns the view.
 */
#include "platform/classlib/CSingleDocTemplate.h"

#include "platform/classlib/CWinApp.h"

CSingleDocTemplate::CSingleDocTemplate(UINT resourceId, DocumentMaker makeDocument,
                                       FrameMaker makeFrame, ViewMaker makeView)
    : m_nIDResource(resourceId), m_makeDocument(std::move(makeDocument)),
      m_makeFrame(std::move(makeFrame)), m_makeView(std::move(makeView)) {}

BOOL CSingleDocTemplate::OpenDocumentFile() {
    m_pDocument.reset(m_makeDocument());
    std::unique_ptr<CFrameWnd> frame(m_makeFrame());
    // On failure the frame is deleted here, while the new document stays.
    if (!frame->LoadFrame(m_nIDResource))
        return FALSE;
    frame->AddView(m_makeView());
    m_pFrame = std::move(frame);
    CWinApp* app = AfxGetApp();
    // A frame becomes the main window only when none is set yet.
    if (app && !app->m_pMainWnd)
        app->m_pMainWnd = m_pFrame.get();
    m_pFrame->InitialUpdateFrame();
    return TRUE;
}
