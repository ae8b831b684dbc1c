/*
 * Cuts an executable path down to a title. The caller passes the case mappings, so this code only
 * picks the name and decides whether its first character is raised.
 */
#include "form/title.h"

namespace kadenzor::form {

std::u16string TitleFromFileName(std::u16string_view path, CaseMap lower, CaseMap upper,
                                 FirstLetter first) {
    const std::size_t folder = path.find_last_of(u"/\\");
    std::u16string_view name = folder == std::u16string_view::npos ? path : path.substr(folder + 1);
    // With no dot, find gives npos and the whole name stays. A leading dot leaves nothing, so the
    // title is empty.
    name = name.substr(0, name.find(u'.'));
    if (name.empty()) {
        return {};
    }
    // The first character whole, a surrogate pair included.
    const std::size_t head = name.size() > 1 && name[0] >= 0xD800 && name[0] < 0xDC00 ? 2 : 1;
    const std::u16string_view firstCharacter = name.substr(0, head);
    return (first == FirstLetter::Upper ? upper(firstCharacter) : std::u16string(firstCharacter)) +
           lower(name.substr(head));
}

}  // namespace kadenzor::form
