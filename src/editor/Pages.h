// The page kinds of the channel editor window. Each builds its controls in
// code from twips tables and fills the window's control arrays.
#pragma once

#include "editor/face/Build.h"
#include "editor/face/Controls.h"

#include <QWidget>

namespace editor {

// The level column of a channel: fader, gain box, "0 dB", bypass and meter,
// inside the gain frame Frame1(ch).
void BuildLevelStrip(Controls& c, QWidget* parent, const build::Rect& frame, int ch);

class InputsPage : public QWidget {
public:
    InputsPage(Controls& c, QWidget* parent);
};

class OutputPage : public QWidget {
public:
    OutputPage(Controls& c, int output, QWidget* parent);
};

class RoutingPage : public QWidget {
public:
    RoutingPage(Controls& c, QWidget* parent);
};

class OverviewPage : public QWidget {
public:
    OverviewPage(Controls& c, QWidget* parent);
};

// The area outside the pages: mutes, LEDs, link groups, master output
// volume, button bar and status texts.
class StatusArea {
public:
    StatusArea(Controls& c, QWidget* window, int top);
};

} // namespace editor
