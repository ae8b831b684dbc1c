#pragma once

#include <QWidget>

#include "core/exceptions.h"
#include "ui/platform/classes.h"

namespace kadenzor {

// A window built from its stored layout (a Designer form compiled in). After
// the layout is applied, the form gives each component the pixel font height
// stored with it ("FontHeight", negative as the character height), sizes its
// labels to their captions, makes its contents scrollable once the window is
// smaller than they are, moves to its stored place ("Left", "Top") and puts
// the focus on the first tab stop.
class TForm : public QWidget {
    Q_OBJECT

public:
    template <class Layout>
    TForm(TComponent* owner, Layout&& layout) : QWidget(nullptr) {
        Q_UNUSED(owner);
        layout.setupUi(this);
        Loaded();
    }

protected:
    // The component of that name; a layout without it cannot be loaded.
    template <class Component>
    Component* Find(const char* name) const {
        auto* component = findChild<Component*>(QString::fromLatin1(name));
        if (component == nullptr) {
            throw Exception(std::string("Komponente ") + name + " fehlt im Fensterlayout");
        }
        return component;
    }

private:
    void Loaded();
};

}  // namespace kadenzor
