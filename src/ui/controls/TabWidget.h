// A page tab control whose pane is painted in short bands (see Bands.h): the
// style outlines the pane with a translucent line as tall as the page.
#pragma once

#include <QTabWidget>

namespace ui {

class TabWidget : public QTabWidget {
public:
    using QTabWidget::QTabWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ui
