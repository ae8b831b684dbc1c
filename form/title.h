#pragma once

#include <string>
#include <string_view>

// The program's title, in the error box's caption and on its task bar
// button, comes from the executable's file name: the name without its
// folder, cut before its first dot, every character after the first in lower
// case ("KADENZOR.EXE" gives "Kadenzor"). UTF-16, as both toolkits hold text;
// each window maps case with its own toolkit, which knows Unicode's rules.
namespace kadenzor::form {

using CaseMap = std::u16string (*)(std::u16string_view);

enum class FirstLetter {
    Kept,   // as the rule has it, where programs are named in capitals
    Upper,  // where programs are named in lower case ("kadenzor")
};

std::u16string TitleFromFileName(std::u16string_view path, CaseMap lower, CaseMap upper,
                                 FirstLetter first);

}  // namespace kadenzor::form
