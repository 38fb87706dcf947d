// The drawing of a form: its frame, title bar and menu bar, its controls in
// their order, each clipped by its containers, and the parts the drawing of
// every kind of control shares (edges, captions, arrows). Each kind of
// control is drawn in a file of its own (form_painter_buttons.cpp...).
#include "ui_qt/form_painter.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui_qt/form_painter_detail.h"
#include "ui_qt/surface.h"

namespace ui_qt {

using namespace platform;
using namespace detail;

namespace {

// The classic 3D scheme's title bar.
const QColor kTitleLeft(10, 36, 106);
const QColor kTitleRight(166, 202, 240);

// One-pixel lines along the edges of r: top and left in `tl`, bottom and right in `br`.
void bevel(QPainter& p, const QRect& r, const QColor& tl, const QColor& br) {
  // raised() and sunken() pass their rectangle on shrunk by one pixel a side, so a control 2
  // pixels wide arrives here with width 0 and simply gets no inner edge.
  if (r.width() <= 0 || r.height() <= 0) return;
  // The lines in `tl` stop one pixel short, leaving the top-right and bottom-left corners to `br`,
  // whose lines run the full length. With r 10 pixels wide from 0, the top line covers 0 to 8 and
  // the right one column 9.
  p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), tl);
  p.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), tl);
  p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), br);
  p.fillRect(QRect(r.right(), r.top(), 1, r.height()), br);
}

// The kinds that layered() puts under their siblings. A timer gets a place in the order too, but
// paintForm and controlAt both pass over it.
bool isGraphical(Kind k) {
  return k == Kind::Label || k == Kind::Image || k == Kind::Shape || k == Kind::Line || k == Kind::Timer;
}

// Hiding a container hides what it holds, though the controls inside keep their own visible flag.
// The walk stops below the form, whose flag is not asked, so a form that is not visible can still
// be drawn.
bool visibleChain(const Control& c) {
  for (const Control* x = &c; x && x->kind() != Kind::Form; x = x->parent())
    if (!x->visible()) return false;
  return true;
}

// Goes through the children twice, surface kinds first, and puts a container's contents right
// behind it, so that a later sibling covers both. A button A, a label L and a frame F holding a
// text box T and a label M come out as L, A, F, M, T.
void layered(const Control& container, std::vector<const Control*>& out) {
  for (bool graphical : {true, false})
    for (const Control* ch : container.children()) {
      if (isGraphical(ch->kind()) != graphical) continue;
      out.push_back(ch);
      if (ch->isContainer()) layered(*ch, out);
    }
}

}  // namespace

namespace detail {

void frameRect(QPainter& p, const QRect& r, const QColor& c) { bevel(p, r, c, c); }
void raised(QPainter& p, const QRect& r) {
  // Light from the top left: white and dark grey outside, then one pixel in kLight and grey
  // within. kLight equals kFace, so that inner line melts into a face of the standard colour.
  bevel(p, r, kHilite, kDark);
  bevel(p, r.adjusted(1, 1, -1, -1), kLight, kShadow);
}
void sunken(QPainter& p, const QRect& r) {
  bevel(p, r, kShadow, kHilite);
  bevel(p, r.adjusted(1, 1, -1, -1), kDark, kLight);
}
void etched(QPainter& p, const QRect& r) {
  // A grey frame and a white one shifted a pixel down and right read together as a groove. Both
  // stay within r, as each gives up one pixel of width and height.
  frameRect(p, r.adjusted(0, 0, -1, -1), kShadow);
  frameRect(p, r.adjusted(1, 1, 0, 0), kHilite);
  // the shadow's own corner lines sit over the highlight
  p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), kShadow);
  p.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), kShadow);
}
void focusRect(QPainter& p, const QRect& r) {
  if (r.width() <= 2 || r.height() <= 2) return;
  p.save();
  QPen pen(kBlack, 1, Qt::DotLine);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  // Qt draws a one-pixel outline one pixel past the width and height of a QRect, hence the
  // shortening that keeps the dots inside r.
  p.drawRect(r.adjusted(0, 0, -1, -1));
  p.restore();
}

// Captions: '&' marks the access key. Disabled text is engraved.
void drawCaption(QPainter& p, const QRect& r, int flags, const QString& text, const QColor& color,
                 bool enabled) {
  // Qt underlines the letter after '&' and leaves the '&' itself out, so code that measures a
  // caption has to strip it first, as menuEntryRects does.
  flags |= Qt::TextShowMnemonic;
  if (!enabled) {
    // The white copy, one pixel down and right, must come first: drawn second it would cover the
    // grey text. `color` plays no part for disabled text.
    p.setPen(kHilite);
    p.drawText(r.translated(1, 1), flags, text);
    p.setPen(kShadow);
  } else {
    p.setPen(color);
  }
  p.drawText(r, flags, text);
}

int alignFlags(int alignment) {
  switch (alignment) {
    case kAlignRight: return Qt::AlignRight;
    case kAlignCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
  }
}

bool usableLook(const Control& c) {
  // Unlike visibleChain this goes up through the form itself, so a disabled form greys the
  // captions of all its controls.
  for (const Control* x = &c; x; x = x->parent())
    if (!x->enabled()) return false;
  return true;
}

bool focused(const Control& c, const PaintState& st) {
  return st.focusShown && c.form() && c.form()->activeControl() == &c;
}

QString displayCaption(const std::string& s) {
  QString q = qstr(s);
  q.remove(QLatin1Char('\r'));
  return q;
}

// ---- Parts ---------------------------------------------------------------------------

void drawArrow(QPainter& p, const QRect& r, Qt::ArrowType dir, bool enabled) {
  // The triangle keeps its size, 7 pixels along the base and 4 from base to tip, whatever the size
  // of r; only its centre follows r. A direction other than up, down or left points right.
  const QPoint c = r.center();
  QPolygon tri;
  switch (dir) {
    case Qt::UpArrow: tri << QPoint(c.x() - 3, c.y() + 1) << QPoint(c.x() + 3, c.y() + 1) << QPoint(c.x(), c.y() - 2); break;
    case Qt::DownArrow: tri << QPoint(c.x() - 3, c.y() - 1) << QPoint(c.x() + 3, c.y() - 1) << QPoint(c.x(), c.y() + 2); break;
    case Qt::LeftArrow: tri << QPoint(c.x() + 1, c.y() - 3) << QPoint(c.x() + 1, c.y() + 3) << QPoint(c.x() - 2, c.y()); break;
    default: tri << QPoint(c.x() - 1, c.y() - 3) << QPoint(c.x() - 1, c.y() + 3) << QPoint(c.x() + 2, c.y()); break;
  }
  p.save();
  p.setPen(enabled ? kBlack : kShadow);
  p.setBrush(enabled ? kBlack : kShadow);
  p.drawPolygon(tri);
  p.restore();
}

}  // namespace detail

namespace {

void drawControl(QPainter& p, const Control& c, const PaintState& st) {
  const QRect r = controlRect(c);
  // Set before anything is drawn because the drawing of a control may measure its text with the
  // painter's current font, as drawPictureAndCaption does.
  p.setFont(qfont(c.font()));
  // A control that has a drawn surface is shown from that bitmap alone; the drawing for its kind
  // is skipped.
  if (const Bitmap* surface = c.drawnSurface()) {
    drawSurface(p, *surface, r);
    return;
  }
  // The static casts rely on kind() telling the real class, so a new class must not borrow one of
  // those kinds. Frame, TabPage and ListBox are checked with dynamic_cast instead, and an object
  // that does not match draws nothing.
  switch (c.kind()) {
    case Kind::Label: drawLabel(p, static_cast<const Label&>(c), r); break;
    case Kind::CommandButton: drawCommandButton(p, static_cast<const CommandButton&>(c), r, st); break;
    case Kind::OptionButton:
    case Kind::CheckBox: drawOptionOrCheck(p, c, r, st); break;
    case Kind::Frame:
      if (auto* f = dynamic_cast<const Frame*>(&c)) drawFrame(p, *f, r);
      break;
    case Kind::TabPage:
      if (auto* t = dynamic_cast<const TabPage*>(&c))
        drawTabPage(p, *t, r);
      else if (auto* f = dynamic_cast<const Frame*>(&c))
        drawFrame(p, *f, r);
      break;
    case Kind::Image: drawImageControl(p, static_cast<const Image&>(c), r); break;
    case Kind::PictureBox: drawPictureBox(p, static_cast<const PictureBox&>(c), r); break;
    case Kind::TextBox: drawTextBox(p, static_cast<const TextBox&>(c), r, st); break;
    case Kind::HScrollBar:
    case Kind::VScrollBar: drawScrollBar(p, static_cast<const ScrollBar&>(c), r); break;
    case Kind::ComboBox: drawComboBox(p, static_cast<const ComboBox&>(c), r, st); break;
    case Kind::Shape: drawShape(p, static_cast<const Shape&>(c), r); break;
    case Kind::Line: drawLine(p, static_cast<const Line&>(c)); break;
    case Kind::Timer:
    case Kind::Form: break;
    default:
      // Catches list boxes by class, whatever their kind, as long as no case above has taken it.
      if (auto* l = dynamic_cast<const ListBox*>(&c)) {
        drawListBox(p, *l, r, st);
      } else if (c.kind() == Kind::Grid) {
        drawGrid(p, static_cast<const Grid&>(c), r);
      }
      break;
  }
}

void drawMenuBar(QPainter& p, const Form& f) {
  const QRect bar = menuBarRect(f);
  if (bar.isEmpty()) return;
  p.fillRect(bar, kFace);
  // Must stay the font menuEntryRects measures with, family and pixel size alike, or the captions
  // no longer fit their rectangles.
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(11);
  p.setFont(font);
  for (const auto& [entry, r] : menuEntryRects(f))
    drawCaption(p, r, Qt::AlignCenter, displayCaption(entry->caption()), kBlack, entry->enabled());
}

void drawNonClient(QPainter& p, const Form& f) {
  const QSize size = outerSize(f);
  const int b = borderPx(f);
  // Without a border nothing is drawn here, menu bar included. With a border but no title bar, the
  // work ends after the menu bar.
  if (b == 0) return;
  const QRect outer(QPoint(0, 0), size);
  p.fillRect(outer, kFace);
  raised(p, outer);
  drawMenuBar(p, f);
  const int t = titleBarPx(f);
  if (t == 0) return;
  // One row less than the title bar's height, which leaves a line of face colour under it. With a
  // border of 4 and a height of 19 the gradient fills rows 4 to 21 and row 22 stays plain.
  const QRect bar(b, b, size.width() - 2 * b, t - 1);
  QLinearGradient g(bar.topLeft(), bar.topRight());
  g.setColorAt(0, kTitleLeft);
  g.setColorAt(1, kTitleRight);
  p.fillRect(bar, g);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(11);
  font.setBold(true);
  p.setFont(font);
  p.setPen(kHilite);
  const QRect close = closeBoxRect(f);
  // Starts 3 pixels inside the bar and leaves 2 free before the close box; a longer title ends in
  // an ellipsis.
  const QRect textArea(bar.left() + 3, bar.top(), (close.isEmpty() ? bar.right() : close.left()) - bar.left() - 5,
                       bar.height());
  p.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(font).elidedText(displayCaption(f.caption()), Qt::ElideRight, textArea.width()));
  if (!close.isEmpty()) {
    p.fillRect(close, kFace);
    raised(p, close);
    p.save();
    p.setPen(QPen(kBlack, 1));
    const QPoint c = close.center();
    // Both diagonals are drawn twice, the second time one pixel to the right, which makes the
    // strokes of the cross two pixels wide.
    for (int d = 0; d < 2; ++d) {
      p.drawLine(c.x() - 3 + d, c.y() - 3, c.x() + 2 + d, c.y() + 2);
      p.drawLine(c.x() - 3 + d, c.y() + 2, c.x() + 2 + d, c.y() - 3);
    }
    p.restore();
  }
}

}  // namespace

// ---- Geometry and fonts -------------------------------------------------------------

int px(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

QColor qcolor(Color c) {
  const Color r = resolveColor(c);
  return QColor(redOf(r), greenOf(r), blueOf(r));
}

QString fontFamilyFor(const std::string& windowsName) {
  // Case and surrounding spaces do not matter. A name in neither list below, an empty one
  // included, gives the sans family.
  const QString n = qstr(windowsName).trimmed().toLower();
  if (n == QLatin1String("times new roman") || n == QLatin1String("ms serif") || n == QLatin1String("times"))
    return QStringLiteral("Liberation Serif");
  if (n == QLatin1String("courier new") || n == QLatin1String("courier") || n == QLatin1String("fixedsys") ||
      n == QLatin1String("lucida console"))
    return QStringLiteral("Liberation Mono");
  return QStringLiteral("Liberation Sans");
}

QFont qfont(const platform::Font& f) {
  QFont q(fontFamilyFor(f.name));
  // Points to pixels at 96 dots per inch: 8.25 points give 11 pixels. The floor of 1 is there
  // because Qt accepts only pixel sizes above 0.
  q.setPixelSize(std::max(1, static_cast<int>(std::lround(f.size * 96.0 / 72.0))));
  q.setBold(f.bold);
  q.setItalic(f.italic);
  q.setUnderline(f.underline);
  q.setStrikeOut(f.strikethrough);
  q.setStyleStrategy(QFont::PreferMatch);
  return q;
}

int borderPx(const Form& f) { return px(f.nonClientWidth() / 2); }
// nonClientWidth counts the left and right borders together, so borderPx takes half, and the same
// amount stands here for the top and bottom ones. With 120 twips of width, 405 of height and no
// menu, the border is 4 pixels and the title bar 19.
int titleBarPx(const Form& f) { return px(f.nonClientHeight() - f.nonClientWidth() - f.menuBarHeight()); }
QPoint clientOrigin(const Form& f) {
  // Adds the same rounded parts as menuBarRect, so the client area begins on the row right after
  // the menu bar.
  return QPoint(borderPx(f), borderPx(f) + titleBarPx(f) + px(f.menuBarHeight()));
}

QRect menuBarRect(const Form& f) {
  const int h = px(f.menuBarHeight());
  if (h == 0) return {};
  const int b = borderPx(f);
  return QRect(b, b + titleBarPx(f), outerSize(f).width() - 2 * b, h);
}

std::vector<std::pair<const Menu*, QRect>> menuEntryRects(const Form& f) {
  std::vector<std::pair<const Menu*, QRect>> out;
  const QRect bar = menuBarRect(f);
  if (bar.isEmpty()) return out;
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(11);
  const QFontMetrics fm(font);
  int x = bar.left() + 2;
  for (const Menu* m : f.menuBar()) {
    QString plain = displayCaption(m->caption());
    plain.remove(QLatin1Char('&'));
    // The 14 extra pixels leave 7 on either side of the centred caption. A caption 30 pixels wide
    // takes 44, and the next entry starts where this one ends.
    const int w = fm.horizontalAdvance(plain) + 14;
    out.emplace_back(m, QRect(x, bar.top(), w, bar.height()));
    x += w;
  }
  return out;
}
// At least one pixel each way, so that renderForm gets a real image even from a form of size zero.
QSize outerSize(const Form& f) { return QSize(std::max(1, px(f.width())), std::max(1, px(f.height()))); }

QRect closeBoxRect(const Form& f) {
  const int t = titleBarPx(f);
  if (t == 0 || !f.controlBox()) return {};
  const int b = borderPx(f);
  const QSize size = outerSize(f);
  // 16 by 14 pixels, 2 away from the top and right borders. In a window 300 wide with a border of
  // 4 it covers columns 278 to 293.
  return QRect(size.width() - b - 2 - 16, b + 2, 16, 14);
}

QRect controlRect(const Control& c) {
  // Positions are counted from the form, not from the container, so rectangles at different depths
  // can be intersected directly.
  return QRect(px(c.formLeft()), px(c.formTop()), px(c.width()), px(c.height()));
}

QRect clipRectOf(const Control& c) {
  const Form* f = c.form();
  // A control outside a form gets an area so large that only its containers limit it. The
  // control's own rectangle is not part of the result; controlAt adds it.
  QRect clip = f ? QRect(0, 0, px(f->scaleWidth()), px(f->scaleHeight())) : QRect(0, 0, 1 << 20, 1 << 20);
  for (const Control* a = c.parent(); a && a->kind() != Kind::Form; a = a->parent()) {
    QRect inside = controlRect(*a);
    // A bordered picture box keeps its two-pixel edge to itself, so its contents cannot paint over
    // it.
    if (a->kind() == Kind::PictureBox && static_cast<const PictureBox*>(a)->borderStyle() == 1)
      inside.adjust(2, 2, -2, -2);
    clip &= inside;
  }
  return clip;
}

std::vector<const Control*> drawingOrder(const Form& f) {
  std::vector<const Control*> out;
  // Hidden controls and timers are listed as well; the callers leave them out.
  layered(f, out);
  return out;
}

Control* controlAt(const Form& f, QPoint client) {
  const auto order = drawingOrder(f);
  // Backwards, since the last one drawn lies on top. Enabled is not asked: a disabled control
  // still takes the point instead of letting it through to what lies beneath.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const Control* c = *it;
    const Kind k = c->kind();
    if (k == Kind::Timer || k == Kind::Shape || k == Kind::Line) continue;
    if (!visibleChain(*c)) continue;
    // The part of a control cut off by its containers is not drawn, so it must not answer the
    // mouse either.
    if ((controlRect(*c) & clipRectOf(*c)).contains(client)) return const_cast<Control*>(c);
  }
  return nullptr;
}

// ---- The form ------------------------------------------------------------------------------

void paintForm(QPainter& p, const Form& f, const PaintState& st) {
  p.save();
  // The frame is drawn in window pixels, so it comes before the move to the client origin; what
  // follows counts from the client area's corner.
  drawNonClient(p, f);
  const QPoint origin = clientOrigin(f);
  const QRect client(0, 0, px(f.scaleWidth()), px(f.scaleHeight()));
  p.translate(origin);
  p.setClipRect(client);
  p.fillRect(client, qcolor(f.backColor()));
  for (const BackgroundBand& b : f.bands()) {
    const int y0 = px(b.y0), y1 = px(b.y1);
    if (y1 < y0) continue;
    // Both end rows belong to the band: from 0 to 9 it fills 10 rows, and with equal ends it still
    // fills one. Where two bands share a row, the later one wins.
    p.fillRect(QRect(0, y0, px(b.width) + 1, y1 - y0 + 1), qcolor(b.color));
  }
  if (!f.picture().empty()) {
    const QImage img = loadImage(f.picture().hostPath);
    if (!img.isNull()) p.drawImage(QPoint(0, 0), img);
  }
  for (const Control* c : drawingOrder(f)) {
    if (!visibleChain(*c) || c->kind() == Kind::Timer) continue;
    p.save();
    // Narrows the form's clip instead of replacing it. The save and restore around it undo this
    // for the next control; otherwise the clips would add up and later controls would vanish.
    p.setClipRect(clipRectOf(*c), Qt::IntersectClip);
    drawControl(p, *c, st);
    p.restore();
  }
  p.restore();
}

QImage renderForm(const Form& f, const PaintState& st) {
  QImage img(outerSize(f), QImage::Format_RGB32);
  // The pixels of a new QImage are undefined until filled.
  img.fill(Qt::black);
  QPainter p(&img);
  paintForm(p, f, st);
  p.end();
  return img;
}

}  // namespace ui_qt
