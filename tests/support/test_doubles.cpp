/*
 * Implements the scripted message and input boxes: each call is recorded first, then answered from
 * the front of its script, or by a default once the script is used up, which is the first button
 * of the set or an empty text.
 */
#include "test_doubles.h"

namespace platform {

std::vector<std::string> splitCrLf(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        // Only the CR LF pair splits, so a lone LF stays inside its line. The rest after the last
        // CR LF is always kept: "a\r\nb\r\n" gives "a", "b", "", and an empty text gives one empty
        // line.
        size_t at = text.find("\r\n", start);
        if (at == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            return lines;
        }
        lines.emplace_back(text.substr(start, at - start));
        start = at + 2;
    }
}

static MsgResult firstButton(MsgButtons b)
{
    switch (b) {
    case MsgButtons::OK:
    case MsgButtons::OKCancel: return MsgResult::OK;
    case MsgButtons::AbortRetryIgnore: return MsgResult::Abort;
    case MsgButtons::YesNoCancel:
    case MsgButtons::YesNo: return MsgResult::Yes;
    case MsgButtons::RetryCancel: return MsgResult::Retry;
    }
    return MsgResult::OK;
}

MsgResult ScriptedMessageBox::show(std::string_view text, MsgButtons buttons, MsgIcon icon,
                                   std::string_view title)
{
    shown.push_back({std::string(title), splitCrLf(text), buttons, icon});
    if (script.empty())
        return firstButton(buttons);
    MsgResult r = script.front();
    script.pop_front();
    return r;
}

std::string ScriptedInputBox::ask(std::string_view prompt, std::string_view title,
                                  std::string_view defaultText)
{
    asked.push_back({std::string(prompt), std::string(title), std::string(defaultText)});
    if (script.empty())
        return {};
    std::string r = script.front();
    script.pop_front();
    return r;
}

} // namespace platform
