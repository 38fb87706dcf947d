#pragma once
// What the sources of the form painter share (not for use outside them): the
// classic look's colours, edges and captions, and the drawing of each kind of
// control, which the drawing of the form calls.
#include <QColor>
#include <QRect>
#include <QString>
#include <string>

#include "platform/control.h"
#include "ui_qt/form_painter.h"

class QPainter;

namespace ui_qt::detail {

// The classic 3D scheme.
inline const QColor kFace(212, 208, 200);
inline const QColor kHilite(255, 255, 255);
inline const QColor kLight(212, 208, 200);
inline const QColor kShadow(128, 128, 128);
inline const QColor kDark(64, 64, 64);
inline const QColor kBlack(0, 0, 0);

// Raised and sunken edges two pixels wide, an etched line, a one-pixel frame
// and the dotted focus rectangle, along the edges of r.
void frameRect(QPainter& p, const QRect& r, const QColor& c);
void raised(QPainter& p, const QRect& r);
void sunken(QPainter& p, const QRect& r);
void etched(QPainter& p, const QRect& r);
void focusRect(QPainter& p, const QRect& r);
void drawCaption(QPainter& p, const QRect& r, int flags, const QString& text, const QColor& color,
                 bool enabled);
// The Qt alignment of a control's Alignment.
int alignFlags(int alignment);
// Drawn as enabled: the control and every container above it enabled.
bool usableLook(const platform::Control& c);
// The control has the focus and the window shows it.
bool focused(const platform::Control& c, const PaintState& st);
// A caption as drawn: carriage returns left out.
QString displayCaption(const std::string& s);
// A picture at the top-left corner of r, or stretched over it.
void drawPicture(QPainter& p, const platform::Picture& pic, const QRect& r, bool stretch);
// A scroll arrow's triangle in the middle of r.
void drawArrow(QPainter& p, const QRect& r, Qt::ArrowType dir, bool enabled);

// ---- Each kind of control, in the file named after it -------------------------

// form_painter_buttons.cpp
void drawCommandButton(QPainter& p, const platform::CommandButton& b, const QRect& r, const PaintState& st);
void drawOptionOrCheck(QPainter& p, const platform::Control& c, const QRect& r, const PaintState& st);
// form_painter_text.cpp
void drawLabel(QPainter& p, const platform::Label& l, const QRect& r);
void drawTextBox(QPainter& p, const platform::TextBox& t, const QRect& r, const PaintState& st);
// form_painter_lists.cpp
void drawListBox(QPainter& p, const platform::ListBox& l, const QRect& r, const PaintState& st);
void drawComboBox(QPainter& p, const platform::ComboBox& c, const QRect& r, const PaintState& st);
void drawGrid(QPainter& p, const platform::Grid& g, const QRect& r);
// form_painter_pictures.cpp
void drawImageControl(QPainter& p, const platform::Image& im, const QRect& r);
void drawPictureBox(QPainter& p, const platform::PictureBox& pb, const QRect& r);
// form_painter_frames.cpp
void drawFrame(QPainter& p, const platform::Frame& f, const QRect& r);
void drawTabPage(QPainter& p, const platform::TabPage& t, const QRect& r);
// form_painter_scrollbars.cpp
void drawScrollBar(QPainter& p, const platform::ScrollBar& s, const QRect& r);
// form_painter_shapes.cpp
void drawShape(QPainter& p, const platform::Shape& s, QRect r);
void drawLine(QPainter& p, const platform::Line& l);

}  // namespace ui_qt::detail
