#pragma once

#include <QLabel>
#include <QScrollArea>

#include <array>

#include "form/layout.h"
#include "ui/command_button.h"
#include "ui/field_edit.h"
#include "ui/step_scroll_bar.h"

// The main window's widgets as the window's description (form/layout.h) has
// them: each component as the widget of its kind (a label as QLabel, a field
// as FieldEdit, the button as CommandButton, the slider as StepScrollBar), at
// its place, in its font, with its caption, its buddy and its screen-reader
// names, in its tab order, inside the scroll area clientArea, which shows
// scroll bars once the window is smaller than them. Each component is also a
// member of its name, checked against the description when this compiles.
namespace kadenzor {

struct Form1Widgets {
    // Builds the description into window, whose name, caption, font and
    // client size it sets too.
    explicit Form1Widgets(QWidget& window);

    // The widget of one of the description's components.
    [[nodiscard]] QWidget* Of(const form::Component& component) const;
    // The field that holds an input, or shows a race.
    [[nodiscard]] FieldEdit* Field(Input input) const;
    [[nodiscard]] FieldEdit* Field(Target target) const;

    QScrollArea* clientArea;
    QWidget* client;
    // In the description's order.
    std::array<QWidget*, form::kComponents.size()> all;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label10;
    QLabel* Label11;
    QLabel* Label12;
    QLabel* Label13;
    QLabel* Label14;
    QLabel* Label15;
    QLabel* Label16;
    FieldEdit* Edit1;
    FieldEdit* Edit2;
    CommandButton* berechnen;
    FieldEdit* Edit3;
    FieldEdit* Edit4;
    FieldEdit* Edit5;
    FieldEdit* Edit6;
    FieldEdit* Edit7;
    FieldEdit* Edit8;
    FieldEdit* Edit9;
    FieldEdit* Edit10;
    StepScrollBar* ScrollBar1;
};

}  // namespace kadenzor
