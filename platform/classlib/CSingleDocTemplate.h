// The class library's single-document template: what makes the program's one document, its
// frame window and its view, by class.
#pragma once

#include "platform/classlib/CDocument.h"
#include "platform/classlib/CFormView.h"
#include "platform/classlib/CFrameWnd.h"

#include <functional>
#include <memory>

class CSingleDocTemplate {
public:
    using DocumentMaker = std::function<CDocument*()>;
    using FrameMaker = std::function<CFrameWnd*()>;
    using ViewMaker = std::function<CFormView*()>;

    CSingleDocTemplate(UINT resourceId, DocumentMaker makeDocument, FrameMaker makeFrame,
                       ViewMaker makeView);
    // The template over the three classes, each made with its default constructor.
    template <class Document, class Frame, class View>
    static CSingleDocTemplate* Create(UINT resourceId) {
        return new CSingleDocTemplate(
            resourceId, [] { return new Document; }, [] { return new Frame; },
            [] { return new View; });
    }
    CSingleDocTemplate(const CSingleDocTemplate&) = delete;
    CSingleDocTemplate& operator=(const CSingleDocTemplate&) = delete;

    // Makes the document, the frame window (LoadFrame with the resource id) and the view; the
    // first frame becomes the application's main window; then the view's initial update and
    // the frame is shown. FALSE when the frame window could not be made.
    BOOL OpenDocumentFile();

private:
    UINT m_nIDResource;
    DocumentMaker m_makeDocument;
    FrameMaker m_makeFrame;
    ViewMaker m_makeView;
    std::unique_ptr<CDocument> m_pDocument;
    // Declared after the document: the frame, and with it the view, goes first.
    std::unique_ptr<CFrameWnd> m_pFrame;
};
