// Attachments delete themselves inside their message handlers, often while a send that may
// still reach them, or a call of their own, is running further up the stack. While a scope is
// open an attachment that deletes itself is only taken off its senders and marked deleted (it
// is called no more); it is freed when the outermost scope closes. Motion object steps and
// attachment handlers each hold a scope.
#pragma once

class HGMessageListener;

class HGAttachmentScope {
public:
    HGAttachmentScope();
    HGAttachmentScope(const HGAttachmentScope&) = delete;
    HGAttachmentScope& operator=(const HGAttachmentScope&) = delete;
    // The outermost scope frees the attachments deleted while it was open, and those their
    // destructors delete in turn.
    ~HGAttachmentScope();

    static bool IsOpen();
    // Frees the attachment (through its listener base) when the outermost scope closes.
    static void Defer(HGMessageListener* attachment);
};
