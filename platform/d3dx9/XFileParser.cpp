/*
 * Turns the tokens of a text .x body into the flat node list of an XFileTree. XParser pulls tokens
 * one at a time from an XFileTokenizer. Parse walks the top level, skips template definitions by
 * counting braces, and hands every other name to ParseObject, which recurses for nested objects
 * and calls ParseReference for "{ Name }" forms. Every node, whether nested or a reference, is
 * appended to tree.nodes, and parents, children and top refer to one another only by index. The
 * first failure writes one message into the shared error string, and false propagates straight up,
 * leaving the tree partly filled.
 */
#include "platform/d3dx9/XFileParser.h"

#include "platform/d3dx9/XFileTokenizer.h"

namespace {

class XParser {
public:
    XParser(std::string_view text, int firstLine, XFileTree& tree, std::string& error)
        : m_tokens(text, firstLine), m_tree(tree), m_error(error) {}

    // Loops until the End token. Each top-level object's index is appended to m_tree.top in file
    // order, while templates add nothing to the tree.
    bool Parse() {
        for (;;) {
            XToken token;
            if (!Next(token)) {
                return false;
            }
            // End here means every object was closed; an End met inside an object is reported by
            // ParseObject instead.
            if (token.kind == XTokenKind::End) {
                return true;
            }
            // A stray '}', number or string at the top level fails here.
            if (token.kind != XTokenKind::Name) {
                return Fail(token.line, "expected a template or a data object");
            }
            // Matched through IsXType, so "Template" or "TEMPLATE" is skipped too.
            if (IsXType(token.text, "template")) {
                if (!SkipTemplate()) {
                    return false;
                }
                continue;
            }
            size_t index;
            if (!ParseObject(token, 0, index)) {
                return false;
            }
            m_tree.top.push_back(index);
        }
    }

private:
    // On false the tokenizer has already written m_error, so callers return false without calling
    // Fail.
    bool Next(XToken& token) { return m_tokens.Next(token, m_error); }

    // Prefixes the message with "line n: " and always returns false, so callers can write `return
    // Fail(...)`.
    bool Fail(int line, const std::string& message) {
        m_error = AtLine(line, message);
        return false;
    }

    // After the keyword "template" it requires a name and a '{', then discards tokens while
    // counting braces. Nothing else in the body is checked beyond the tokenizer accepting it.
    bool SkipTemplate() {
        XToken token;
        if (!Next(token)) {
            return false;
        }
        if (token.kind != XTokenKind::Name) {
            return Fail(token.line, "expected a template name");
        }
        if (!Next(token)) {
            return false;
        }
        if (token.kind != XTokenKind::OpenBrace) {
            return Fail(token.line, "expected '{' after the template name");
        }
        // Kept so that an unclosed template is reported at the line where it opened, not at the
        // end of the text.
        const int opened = token.line;
        for (int depth = 1; depth > 0;) {
            if (!Next(token)) {
                return false;
            }
            if (token.kind == XTokenKind::End) {
                return Fail(opened, "template is not closed");
            }
            // Boolean arithmetic: '{' adds 1, '}' subtracts 1 and any other token adds 0. In
            // "template T { <guid> DWORD n; }" the depth goes 1, then to 0 at the last '}'.
            depth += (token.kind == XTokenKind::OpenBrace) - (token.kind == XTokenKind::CloseBrace);
        }
        return true;
    }

    // The type token has been read; reads "[name] { body }".
    bool ParseObject(const XToken& typeToken, int depth, size_t& index) {
        // Top-level objects have depth 0, so 128 levels (depths 0 to 127) are accepted and the
        // 129th fails before anything is pushed.
        if (depth >= XFILE_MAX_DEPTH) {
            return Fail(typeToken.line, "objects are nested too deeply");
        }
        XNode node;
        node.type = typeToken.text;
        node.line = typeToken.line;
        XToken token;
        if (!Next(token)) {
            return false;
        }
        // A Name token right after the type is the optional object name; either way, the token
        // that follows must be '{'.
        if (token.kind == XTokenKind::Name) {
            node.name = token.text;
            if (!Next(token)) {
                return false;
            }
        }
        if (token.kind != XTokenKind::OpenBrace) {
            return Fail(token.line, "expected '{' after " + std::string(node.type));
        }
        // The node is pushed before its body, so a parent's index is always below its children's.
        // Past this point the parent is reached only through m_tree.nodes[index]: nested calls
        // push_back and may reallocate the vector, so a reference would dangle and the local copy
        // would not receive the values.
        index = m_tree.nodes.size();
        m_tree.nodes.push_back(node);
        if (!node.name.empty()) {
            // emplace leaves an existing entry in place, so with duplicate names the first object
            // defined keeps the name, as Find promises.
            m_tree.named.emplace(node.name, index);
        }
        for (;;) {
            if (!Next(token)) {
                return false;
            }
            switch (token.kind) {
            // Each value keeps its own line so that XValueReader can report a bad value where it
            // stands.
            case XTokenKind::Number:
            case XTokenKind::String:
                m_tree.nodes[index].values.push_back(
                    {token.number, token.text, token.kind == XTokenKind::String, token.line});
                ++m_tree.valueCount;
                break;
            // Separators and GUIDs are dropped, so "1;2;" and "1,2" give the same two values.
            case XTokenKind::Separator:
            case XTokenKind::Guid:
                break;
            // A Name inside a body starts a nested object whose type is that name, one level
            // deeper.
            case XTokenKind::Name: {
                size_t child;
                if (!ParseObject(token, depth + 1, child)) {
                    return false;
                }
                m_tree.nodes[index].children.push_back(child);
                break;
            }
            case XTokenKind::OpenBrace: {
                size_t reference;
                if (!ParseReference(token.line, reference)) {
                    return false;
                }
                m_tree.nodes[index].children.push_back(reference);
                break;
            }
            case XTokenKind::CloseBrace:
                return true;
            // Brackets and "..." belong only to template restrictions, which SkipTemplate
            // consumes.
            case XTokenKind::Bracket:
            case XTokenKind::Ellipsis:
                return Fail(token.line, "unexpected '" + std::string(token.text) + "'");
            case XTokenKind::End:
                // Reported at the object's opening line, since the end of the text has no useful
                // line.
                return Fail(node.line, std::string(node.type) + " is not closed");
            }
        }
    }

    // The '{' has been read; reads "name [GUID] }" or "GUID }".
    bool ParseReference(int line, size_t& index) {
        // The type stays empty, which is what marks a reference. It is neither added to named nor
        // resolved here.
        XNode node;
        node.line = line;
        XToken token;
        if (!Next(token)) {
            return false;
        }
        // A GUID alone is accepted as the reference, and its text (without the angle brackets)
        // becomes the name.
        if (token.kind != XTokenKind::Name && token.kind != XTokenKind::Guid) {
            return Fail(token.line, "expected a name in a reference");
        }
        node.name = token.text;
        if (!Next(token)) {
            return false;
        }
        // An optional GUID after the name is read and discarded, as in "{ Name <guid> }".
        if (token.kind == XTokenKind::Guid && !Next(token)) {
            return false;
        }
        if (token.kind != XTokenKind::CloseBrace) {
            return Fail(token.line, "expected '}' to close the reference");
        }
        index = m_tree.nodes.size();
        m_tree.nodes.push_back(node);
        return true;
    }

    XFileTokenizer m_tokens;
    XFileTree& m_tree;
    std::string& m_error;
};

} // namespace

// Builds a fresh parser for each call. The tree is appended to rather than cleared, and its views
// point into text.
bool ParseXFileTree(std::string_view text, int firstLine, XFileTree& tree, std::string& error) {
    return XParser(text, firstLine, tree, error).Parse();
}
