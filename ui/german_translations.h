#pragma once

namespace kadenzor {

// Makes Qt's own texts (the context menus of the fields and the slider, the
// names of keys and standard buttons) German, as every text of ours is,
// whatever language the desktop runs in. Without Qt's translations installed
// they stay English.
void InstallGermanTranslations();

}  // namespace kadenzor
