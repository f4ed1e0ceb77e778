// The class library's document: the data a document template opens with its frame and view.
// The base holds nothing.
#pragma once

class CDocument {
public:
    CDocument() = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;
    virtual ~CDocument() = default;
};
