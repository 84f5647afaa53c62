// The control families, declared for the headers that only hold pointers to
// them.
#pragma once

namespace ui {
class BypassButton;
class Led;
class LineFigure;
class MeterBar;
class MuteBox;
class NumBox;
class Slider;
class UpDown;
} // namespace ui
