#pragma once

namespace kadenzor {

// Makes Qt's own texts (the context menus of the fields, the slider and the
// error box's text, the names of keys, what a screen reader gets of roles and
// actions) German, as every text of ours is, whatever language the desktop
// runs in: our own words, so that no package of Qt's translations is needed.
// The box's "OK" is the same in both languages.
void InstallGermanTranslations();

}  // namespace kadenzor
