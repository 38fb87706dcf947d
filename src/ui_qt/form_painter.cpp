#include "ui_qt/form_painter.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <map>

#include "ui_qt/surface.h"

namespace ui_qt {

using namespace platform;

namespace {

// The classic 3D scheme.
const QColor kFace(212, 208, 200);
const QColor kHilite(255, 255, 255);
const QColor kLight(212, 208, 200);
const QColor kShadow(128, 128, 128);
const QColor kDark(64, 64, 64);
const QColor kBlack(0, 0, 0);
const QColor kTitleLeft(10, 36, 106);
const QColor kTitleRight(166, 202, 240);

constexpr int kTitleBar = 19;

// One-pixel lines along the edges of r: top and left in `tl`, bottom and right in `br`.
void bevel(QPainter& p, const QRect& r, const QColor& tl, const QColor& br) {
  if (r.width() <= 0 || r.height() <= 0) return;
  p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), tl);
  p.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), tl);
  p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), br);
  p.fillRect(QRect(r.right(), r.top(), 1, r.height()), br);
}
void frameRect(QPainter& p, const QRect& r, const QColor& c) { bevel(p, r, c, c); }
void raised(QPainter& p, const QRect& r) {
  bevel(p, r, kHilite, kDark);
  bevel(p, r.adjusted(1, 1, -1, -1), kLight, kShadow);
}
void sunken(QPainter& p, const QRect& r) {
  bevel(p, r, kShadow, kHilite);
  bevel(p, r.adjusted(1, 1, -1, -1), kDark, kLight);
}
void etched(QPainter& p, const QRect& r) {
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
  p.drawRect(r.adjusted(0, 0, -1, -1));
  p.restore();
}

// Captions: '&' marks the access key. Disabled text is engraved.
void drawCaption(QPainter& p, const QRect& r, int flags, const QString& text, const QColor& color,
                 bool enabled) {
  flags |= Qt::TextShowMnemonic;
  if (!enabled) {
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

bool isGraphical(Kind k) {
  return k == Kind::Label || k == Kind::Image || k == Kind::Shape || k == Kind::Line || k == Kind::Timer;
}

bool visibleChain(const Control& c) {
  for (const Control* x = &c; x && x->kind() != Kind::Form; x = x->parent())
    if (!x->visible()) return false;
  return true;
}

void layered(const Control& container, std::vector<const Control*>& out) {
  for (bool graphical : {true, false})
    for (const Control* ch : container.children()) {
      if (isGraphical(ch->kind()) != graphical) continue;
      out.push_back(ch);
      if (ch->isContainer()) layered(*ch, out);
    }
}

bool usableLook(const Control& c) {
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

void drawPicture(QPainter& p, const Picture& pic, const QRect& r, bool stretch) {
  if (pic.empty()) return;
  const QImage img = loadImage(pic.hostPath);
  if (img.isNull()) return;
  if (stretch)
    p.drawImage(r, img);
  else
    p.drawImage(r.topLeft(), img);
}

void drawArrow(QPainter& p, const QRect& r, Qt::ArrowType dir, bool enabled) {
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

void drawButtonFace(QPainter& p, const QRect& r, const QColor& back, bool down, bool focus) {
  p.fillRect(r, back);
  if (down) {
    frameRect(p, r, kBlack);
    frameRect(p, r.adjusted(1, 1, -1, -1), kShadow);
  } else if (focus) {
    frameRect(p, r, kBlack);
    raised(p, r.adjusted(1, 1, -1, -1));
  } else {
    raised(p, r);
  }
}

// Picture at the left of the caption, the pair centred; the picture is
// scaled down to the height available.
void drawPictureAndCaption(QPainter& p, const QRect& content, const Picture& pic, const QString& caption,
                           const Control& c, bool enabled) {
  QImage img = pic.empty() ? QImage() : loadImage(pic.hostPath);
  if (!img.isNull() && img.height() > content.height() && content.height() > 0)
    img = img.scaledToHeight(content.height(), Qt::SmoothTransformation);
  if (img.isNull()) {
    drawCaption(p, content, Qt::AlignCenter | Qt::TextWordWrap, caption, qcolor(c.foreColor()), enabled);
    return;
  }
  const QFontMetrics fm(p.font());
  const int gap = caption.isEmpty() ? 0 : 4;
  const int room = std::max(0, content.width() - img.width() - gap);
  QString plain = caption;
  plain.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QChar(1), QLatin1Char('&'));
  const int textW = caption.isEmpty() ? 0 : std::min(room, fm.horizontalAdvance(plain) + 1);
  const int total = img.width() + gap + textW;
  const int x0 = content.left() + (content.width() - total) / 2;
  p.drawImage(QPoint(x0, content.top() + (content.height() - img.height()) / 2), img);
  if (!caption.isEmpty())
    drawCaption(p, QRect(x0 + img.width() + gap, content.top(), textW, content.height()),
                Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, caption, qcolor(c.foreColor()), enabled);
}

// ---- Controls -------------------------------------------------------------------------

void drawLabel(QPainter& p, const Label& l, const QRect& r) {
  if (!l.transparent()) p.fillRect(r, qcolor(l.backColor()));
  QRect inner = r;
  if (l.borderStyle() == 1) {
    sunken(p, r);
    inner = r.adjusted(2, 2, -2, -2);
  }
  int flags = alignFlags(l.alignment()) | Qt::AlignTop;
  if (l.autoSize() && !l.wordWrap()) {
    // grows to the caption's width
    inner.setWidth(32767);
    flags = Qt::AlignLeft | Qt::AlignTop;
  } else {
    flags |= Qt::TextWordWrap;
    if (l.autoSize())
      inner.setHeight(32767);
    else
      p.setClipRect(r, Qt::IntersectClip);
  }
  drawCaption(p, inner, flags, displayCaption(l.caption()), qcolor(l.foreColor()), usableLook(l));
}

void drawCommandButton(QPainter& p, const CommandButton& b, const QRect& r, const PaintState& st) {
  const bool down = st.pressed == &b;
  const bool focus = focused(b, st);
  drawButtonFace(p, r, qcolor(b.backColor()), down, focus);
  QRect content = r.adjusted(4, 4, -4, -4);
  if (down) content.translate(1, 1);
  p.save();
  p.setClipRect(r.adjusted(2, 2, -2, -2), Qt::IntersectClip);
  drawPictureAndCaption(p, content, b.picture(), displayCaption(b.caption()), b, usableLook(b));
  p.restore();
  if (focus && !down) focusRect(p, r.adjusted(4, 4, -4, -4));
}

void drawOptionOrCheck(QPainter& p, const Control& c, const QRect& r, const PaintState& st) {
  const bool option = c.kind() == Kind::OptionButton;
  const auto* o = option ? static_cast<const OptionButton*>(&c) : nullptr;
  const auto* k = option ? nullptr : static_cast<const CheckBox*>(&c);
  const bool transparent = option ? o->transparent() : k->transparent();
  const int alignment = option ? o->alignment() : k->alignment();
  const QString caption = displayCaption(option ? o->caption() : k->caption());
  const bool enabled = usableLook(c);

  if (option && !o->picture().empty()) {
    // graphical option: a button that stays in while selected
    p.fillRect(r, qcolor(c.backColor()));
    if (o->value() || st.pressed == &c)
      sunken(p, r);
    else
      raised(p, r);
    QRect content = r.adjusted(4, 4, -4, -4);
    if (o->value()) content.translate(1, 1);
    drawPictureAndCaption(p, content, o->picture(), caption, c, enabled);
    return;
  }

  if (!transparent) p.fillRect(r, qcolor(c.backColor()));
  const int box = option ? 12 : 13;
  const int y = r.top() + (r.height() - box) / 2;
  const int x = alignment == kAlignRight ? r.right() + 1 - box : r.left();
  const QRect textArea = alignment == kAlignRight ? QRect(r.left(), r.top(), r.width() - box - 4, r.height())
                                                  : QRect(r.left() + box + 4, r.top(), r.width() - box - 4, r.height());
  const bool down = st.pressed == &c;
  p.save();
  if (option) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(enabled && !down ? kHilite : kFace);
    p.drawEllipse(QRectF(x + 1, y + 1, 10, 10));
    p.setBrush(Qt::NoBrush);
    p.setPen(kShadow);
    p.drawArc(QRectF(x + 0.5, y + 0.5, 11, 11), 45 * 16, 180 * 16);
    p.setPen(kHilite);
    p.drawArc(QRectF(x + 0.5, y + 0.5, 11, 11), 225 * 16, 180 * 16);
    p.setPen(kDark);
    p.drawArc(QRectF(x + 1.5, y + 1.5, 9, 9), 45 * 16, 180 * 16);
    p.setPen(kLight);
    p.drawArc(QRectF(x + 1.5, y + 1.5, 9, 9), 225 * 16, 180 * 16);
    if (o->value()) {
      p.setPen(Qt::NoPen);
      p.setBrush(enabled ? kBlack : kShadow);
      p.drawEllipse(QRectF(x + 3.5, y + 3.5, 5, 5));
    }
  } else {
    const QRect b(x, y, box, box);
    p.fillRect(b.adjusted(2, 2, -2, -2), enabled && !down && k->value() != kGrayed ? kHilite : kFace);
    sunken(p, b);
    if (k->value() != kUnchecked) {
      const QColor tick = enabled && k->value() == kChecked ? kBlack : kShadow;
      for (int d = 0; d < 3; ++d) {
        p.fillRect(QRect(x + 3, y + 5 + d, 1, 1), tick);
        p.fillRect(QRect(x + 4, y + 6 + d, 1, 1), tick);
        p.fillRect(QRect(x + 5, y + 7 + d, 1, 1), tick);
        for (int i = 0; i < 4; ++i) p.fillRect(QRect(x + 6 + i, y + 6 - i + d, 1, 1), tick);
      }
    }
  }
  p.restore();
  const int flags = Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap;
  drawCaption(p, textArea, flags, caption, qcolor(c.foreColor()), enabled);
  if (focused(c, st) && !caption.isEmpty()) {
    const QRect br = QFontMetrics(p.font()).boundingRect(textArea, flags | Qt::TextShowMnemonic, caption);
    focusRect(p, br.adjusted(-1, 0, 1, 1).intersected(r));
  }
}

void drawFrame(QPainter& p, const Frame& f, const QRect& r) {
  if (!f.transparent()) p.fillRect(r, qcolor(f.backColor()));
  if (f.borderStyle() == 0) return;
  const QFontMetrics fm(p.font());
  const QString caption = displayCaption(f.caption());
  const int top = caption.isEmpty() ? r.top() : r.top() + fm.height() / 2;
  etched(p, QRect(r.left(), top, r.width(), r.bottom() - top + 1));
  if (caption.isEmpty()) return;
  const QRect tr = fm.boundingRect(QRect(r.left() + 8, r.top(), r.width() - 16, fm.height()),
                                   Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, caption);
  p.fillRect(tr.adjusted(-1, 0, 1, 0), qcolor(f.backColor()));
  drawCaption(p, tr, Qt::AlignLeft | Qt::AlignTop, caption, qcolor(f.foreColor()), usableLook(f));
}

void drawTabPage(QPainter& p, const TabPage& t, const QRect& r) {
  if (!t.transparent()) p.fillRect(r, qcolor(t.backColor()));
  p.save();
  p.setClipRect(r, Qt::IntersectClip);
  drawPicture(p, t.picture(), r, false);
  p.restore();
}

void drawImageControl(QPainter& p, const Image& im, const QRect& r) {
  QRect inner = r;
  if (im.borderStyle() == 1) {
    sunken(p, r);
    inner = r.adjusted(2, 2, -2, -2);
  }
  p.save();
  p.setClipRect(inner, Qt::IntersectClip);
  drawPicture(p, im.picture(), inner, im.stretch());
  p.restore();
}

void drawPictureBox(QPainter& p, const PictureBox& pb, const QRect& r) {
  QRect inner = r;
  if (pb.borderStyle() == 1) {
    sunken(p, r);
    inner = r.adjusted(2, 2, -2, -2);
  }
  p.fillRect(inner, qcolor(pb.backColor()));
  p.save();
  p.setClipRect(inner, Qt::IntersectClip);
  drawPicture(p, pb.picture(), inner, false);
  p.restore();
}

void drawTextBox(QPainter& p, const TextBox& t, const QRect& r, const PaintState& st) {
  QRect inner = r;
  if (t.borderStyle() == 1) {
    sunken(p, r);
    inner = r.adjusted(2, 2, -2, -2);
  }
  p.fillRect(inner, qcolor(t.backColor()));
  QString text = qstr(t.text());
  if (!t.passwordChar().empty()) text = QString(text.size(), qstr(t.passwordChar()).at(0));
  const QRect tr = inner.adjusted(2, 1, -2, -1);
  p.save();
  p.setClipRect(inner, Qt::IntersectClip);
  p.setPen(usableLook(t) ? qcolor(t.foreColor()) : kShadow);
  const QFontMetrics fm(p.font());
  if (t.multiLine()) {
    text.remove(QLatin1Char('\r'));
    p.drawText(tr, alignFlags(t.alignment()) | Qt::AlignTop | Qt::TextWordWrap, text);
  } else {
    p.drawText(tr, alignFlags(t.alignment()) | Qt::AlignTop, text);
  }
  if (focused(t, st) && !t.multiLine()) {
    const int width = fm.horizontalAdvance(text);
    int x0 = tr.left();
    if (t.alignment() == kAlignRight) x0 = tr.right() + 1 - width;
    if (t.alignment() == kAlignCenter) x0 = tr.left() + (tr.width() - width) / 2;
    const int caret = std::clamp(t.selStart(), 0, static_cast<int>(text.size()));
    const int x = x0 + fm.horizontalAdvance(text.left(caret));
    p.fillRect(QRect(x, tr.top(), 1, fm.height()), qcolor(t.foreColor()));
  }
  p.restore();
}

void drawScrollBar(QPainter& p, const ScrollBar& s, const QRect& r) {
  const ScrollParts parts = scrollParts(s, r);
  const bool enabled = usableLook(s);
  p.fillRect(parts.track, kFace);
  p.fillRect(parts.track, QBrush(kHilite, Qt::Dense4Pattern));
  for (const QRect& b : {parts.dec, parts.inc, parts.thumb}) {
    if (b.isEmpty()) continue;
    p.fillRect(b, kFace);
    raised(p, b);
  }
  drawArrow(p, parts.dec, s.horizontal() ? Qt::LeftArrow : Qt::UpArrow, enabled);
  drawArrow(p, parts.inc, s.horizontal() ? Qt::RightArrow : Qt::DownArrow, enabled);
}

void drawListBox(QPainter& p, const ListBox& l, const QRect& r, const PaintState& st) {
  sunken(p, r);
  QRect inner = r.adjusted(2, 2, -2, -2);
  p.fillRect(inner, qcolor(l.backColor()));
  const int rowH = listRowHeight(l);
  if (l.kind() == Kind::DirListBox) {
    // The folder open, above its subfolders, as the folder list shows it.
    const QRect ouvert(inner.left(), inner.top(), inner.width(), rowH);
    QFont gras = p.font();
    gras.setBold(true);
    p.save();
    p.setFont(gras);
    p.setPen(usableLook(l) ? qcolor(l.foreColor()) : kShadow);
    p.drawText(ouvert.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(gras).elidedText(qstr(static_cast<const DirListBox&>(l).path()), Qt::ElideLeft,
                                             ouvert.width() - 4));
    p.restore();
    inner.setTop(inner.top() + rowH);
  }
  const int rows = std::max(1, inner.height() / rowH);
  if (l.listCount() > rows) {
    // the list's own scroll bar
    const QRect bar(inner.right() - 15, inner.top(), 16, inner.height());
    const QRect up(bar.left(), bar.top(), 16, 16), down(bar.left(), bar.bottom() - 15, 16, 16);
    p.fillRect(bar, kFace);
    p.fillRect(bar, QBrush(kHilite, Qt::Dense4Pattern));
    for (const QRect& b : {up, down}) {
      p.fillRect(b, kFace);
      raised(p, b);
    }
    drawArrow(p, up, Qt::UpArrow, true);
    drawArrow(p, down, Qt::DownArrow, true);
    inner.setRight(bar.left() - 1);
  }
  p.save();
  p.setClipRect(inner, Qt::IntersectClip);
  for (int i = std::max(0, l.topIndex()), row = 0; i < l.listCount() && row <= rows; ++i, ++row) {
    const QRect rr(inner.left(), inner.top() + row * rowH, inner.width(), rowH);
    const bool sel = i == l.listIndex();
    if (sel) p.fillRect(rr, qcolor(syscolor::kHighlight));
    p.setPen(sel ? qcolor(syscolor::kHighlightText) : (usableLook(l) ? qcolor(l.foreColor()) : kShadow));
    p.drawText(rr.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, qstr(l.list(i)));
    if (sel && focused(l, st)) focusRect(p, rr);
  }
  p.restore();
}

void drawComboBox(QPainter& p, const ComboBox& c, const QRect& r, const PaintState& st) {
  sunken(p, r);
  const QRect inner = r.adjusted(2, 2, -2, -2);
  p.fillRect(inner, qcolor(c.backColor()));
  const QRect button = comboButtonRect(r);
  p.fillRect(button, kFace);
  raised(p, button);
  drawArrow(p, button, Qt::DownArrow, usableLook(c));
  QRect tr(inner.left() + 1, inner.top() + 1, button.left() - inner.left() - 2, inner.height() - 2);
  const bool focus = focused(c, st) && c.style() == 2;
  if (focus) p.fillRect(tr, qcolor(syscolor::kHighlight));
  p.setPen(focus ? qcolor(syscolor::kHighlightText) : (usableLook(c) ? qcolor(c.foreColor()) : kShadow));
  p.drawText(tr.adjusted(2, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter, qstr(c.text()));
}

void drawShape(QPainter& p, const Shape& s, QRect r) {
  const int kind = s.shape();
  if (kind == kSquare || kind == kCircle || kind == kRoundedSquare) {
    const int side = std::min(r.width(), r.height());
    r = QRect(r.left() + (r.width() - side) / 2, r.top() + (r.height() - side) / 2, side, side);
  }
  const int bw = std::max(1, s.borderWidth());
  const QRectF outline = QRectF(r).adjusted(bw / 2.0, bw / 2.0, -bw / 2.0, -bw / 2.0);
  const bool round = kind == kOval || kind == kCircle;
  const bool rounded = kind == kRoundedRectangle || kind == kRoundedSquare;
  const double radius = std::min(r.width(), r.height()) / 6.0;
  auto draw = [&](const QRectF& rect) {
    if (round)
      p.drawEllipse(rect);
    else if (rounded)
      p.drawRoundedRect(rect, radius, radius);
    else
      p.drawRect(rect);
  };
  p.save();
  p.setRenderHint(QPainter::Antialiasing, round || rounded);
  p.setPen(Qt::NoPen);
  if (s.opaque()) {
    p.setBrush(qcolor(s.backColor()));
    draw(outline);
  }
  static const Qt::BrushStyle kFill[] = {Qt::SolidPattern, Qt::NoBrush,        Qt::HorPattern,  Qt::VerPattern,
                                         Qt::BDiagPattern,  Qt::FDiagPattern,   Qt::CrossPattern, Qt::DiagCrossPattern};
  const int fs = s.fillStyle();
  p.setBrush(fs >= 0 && fs < 8 && fs != 1 ? QBrush(qcolor(s.fillColor()), kFill[fs]) : QBrush(Qt::NoBrush));
  if (s.borderStyle() != 0) {
    static const Qt::PenStyle kLine[] = {Qt::NoPen, Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                         Qt::DashDotDotLine, Qt::SolidLine};
    const int bs = std::clamp(s.borderStyle(), 0, 6);
    QPen pen(qcolor(s.borderColor()), bw, kLine[bs]);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
  }
  draw(outline);
  p.restore();
}

void drawLine(QPainter& p, const Line& l) {
  const Control* parent = l.parent();
  const int ox = parent && parent->kind() != Kind::Form ? px(parent->formLeft()) : 0;
  const int oy = parent && parent->kind() != Kind::Form ? px(parent->formTop()) : 0;
  p.save();
  p.setPen(QPen(qcolor(l.borderColor()), std::max(1, l.borderWidth())));
  p.drawLine(QPoint(ox + px(l.x1()), oy + px(l.y1())), QPoint(ox + px(l.x2()), oy + px(l.y2())));
  p.restore();
}

void drawGrid(QPainter& p, const Grid& g, const QRect& r) {
  sunken(p, r);
  QRect inner = r.adjusted(2, 2, -2, -2);
  p.fillRect(inner, qcolor(g.backColor()));
  const GridScroll scroll = gridScroll(g, r);
  if (!scroll.bar.isEmpty()) {
    p.fillRect(scroll.bar, kFace);
    p.fillRect(scroll.bar, QBrush(kHilite, Qt::Dense4Pattern));
    for (const QRect& b : {scroll.up, scroll.down, scroll.thumb}) {
      p.fillRect(b, kFace);
      raised(p, b);
    }
    drawArrow(p, scroll.up, Qt::UpArrow, true);
    drawArrow(p, scroll.down, Qt::DownArrow, true);
    inner.setRight(scroll.bar.left() - 1);
  }
  p.save();
  p.setClipRect(inner);
  int y = inner.top();
  for (int row = 0; row < g.rows() && y < inner.bottom(); ++row) {
    if (row >= g.fixedRows() && row < g.topRow()) continue;
    const int rowH = std::max(1, px(g.rowHeight(row)));
    int x = inner.left();
    for (int col = 0; col < g.cols() && x < inner.right(); ++col) {
      const double w = g.colWidth(col);
      const int cw = std::max(1, px(w < 0 ? 960 : w));
      const QRect cell(x, y, cw, rowH);
      const bool fixed = row < g.fixedRows() || col < g.fixedCols();
      if (fixed) p.fillRect(cell, kFace);
      p.setPen(QColor(128, 128, 128));
      p.drawRect(cell.adjusted(0, 0, -1, -1));
      p.setPen(qcolor(g.foreColor()));
      p.drawText(cell.adjusted(2, 0, -2, 0), Qt::AlignVCenter | alignFlags(g.colAlignment(col)),
                 qstr(g.textMatrix(row, col)));
      x += cw;
    }
    y += rowH;
  }
  p.restore();
}

void drawControl(QPainter& p, const Control& c, const PaintState& st) {
  const QRect r = controlRect(c);
  p.setFont(qfont(c.font()));
  if (const Bitmap* surface = c.drawnSurface()) {
    drawSurface(p, *surface, r);
    return;
  }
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
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(11);
  p.setFont(font);
  for (const auto& [entry, r] : menuEntryRects(f))
    drawCaption(p, r, Qt::AlignCenter, displayCaption(entry->caption()), kBlack, entry->enabled());
}

void drawNonClient(QPainter& p, const Form& f) {
  const QSize size = outerSize(f);
  const int b = borderPx(f);
  if (b == 0) return;
  const QRect outer(QPoint(0, 0), size);
  p.fillRect(outer, kFace);
  raised(p, outer);
  drawMenuBar(p, f);
  const int t = titleBarPx(f);
  if (t == 0) return;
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
  const QRect textArea(bar.left() + 3, bar.top(), (close.isEmpty() ? bar.right() : close.left()) - bar.left() - 5,
                       bar.height());
  p.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(font).elidedText(displayCaption(f.caption()), Qt::ElideRight, textArea.width()));
  if (!close.isEmpty()) {
    p.fillRect(close, kFace);
    raised(p, close);
    p.save();
    p.setPen(QPen(kBlack, 1));
    const QPoint c = close.center();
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
  q.setPixelSize(std::max(1, static_cast<int>(std::lround(f.size * 96.0 / 72.0))));
  q.setBold(f.bold);
  q.setItalic(f.italic);
  q.setUnderline(f.underline);
  q.setStrikeOut(f.strikethrough);
  q.setStyleStrategy(QFont::PreferMatch);
  return q;
}

int borderPx(const Form& f) { return px(f.nonClientWidth() / 2); }
int titleBarPx(const Form& f) { return px(f.nonClientHeight() - f.nonClientWidth() - f.menuBarHeight()); }
QPoint clientOrigin(const Form& f) {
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
    const int w = fm.horizontalAdvance(plain) + 14;
    out.emplace_back(m, QRect(x, bar.top(), w, bar.height()));
    x += w;
  }
  return out;
}
QSize outerSize(const Form& f) { return QSize(std::max(1, px(f.width())), std::max(1, px(f.height()))); }

QRect closeBoxRect(const Form& f) {
  const int t = titleBarPx(f);
  if (t == 0 || !f.controlBox()) return {};
  const int b = borderPx(f);
  const QSize size = outerSize(f);
  return QRect(size.width() - b - 2 - 16, b + 2, 16, 14);
}

QRect controlRect(const Control& c) {
  return QRect(px(c.formLeft()), px(c.formTop()), px(c.width()), px(c.height()));
}

QRect clipRectOf(const Control& c) {
  const Form* f = c.form();
  QRect clip = f ? QRect(0, 0, px(f->scaleWidth()), px(f->scaleHeight())) : QRect(0, 0, 1 << 20, 1 << 20);
  for (const Control* a = c.parent(); a && a->kind() != Kind::Form; a = a->parent()) {
    QRect inside = controlRect(*a);
    if (a->kind() == Kind::PictureBox && static_cast<const PictureBox*>(a)->borderStyle() == 1)
      inside.adjust(2, 2, -2, -2);
    clip &= inside;
  }
  return clip;
}

std::vector<const Control*> drawingOrder(const Form& f) {
  std::vector<const Control*> out;
  layered(f, out);
  return out;
}

Control* controlAt(const Form& f, QPoint client) {
  const auto order = drawingOrder(f);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const Control* c = *it;
    const Kind k = c->kind();
    if (k == Kind::Timer || k == Kind::Shape || k == Kind::Line) continue;
    if (!visibleChain(*c)) continue;
    if ((controlRect(*c) & clipRectOf(*c)).contains(client)) return const_cast<Control*>(c);
  }
  return nullptr;
}

ScrollParts scrollParts(const ScrollBar& s, const QRect& r) {
  ScrollParts parts;
  const bool h = s.horizontal();
  const int length = h ? r.width() : r.height();
  const int thick = h ? r.height() : r.width();
  const int button = std::min(thick, length / 2);
  auto along = [&](int from, int size) {
    return h ? QRect(r.left() + from, r.top(), size, r.height()) : QRect(r.left(), r.top() + from, r.width(), size);
  };
  parts.dec = along(0, button);
  parts.inc = along(length - button, button);
  parts.track = along(button, std::max(0, length - 2 * button));
  const int trackLen = std::max(0, length - 2 * button);
  const int thumb = std::min(std::max(8, thick), trackLen);
  if (trackLen >= 8 && usableLook(s)) {
    const double range = static_cast<double>(s.max()) - s.min();
    const double frac = range == 0 ? 0.0 : std::clamp((s.value() - s.min()) / range, 0.0, 1.0);
    parts.thumb = along(button + static_cast<int>(std::lround(frac * (trackLen - thumb))), thumb);
  }
  return parts;
}

int scrollValueAt(const ScrollBar& s, const QRect& r, int thumbStart) {
  const ScrollParts parts = scrollParts(s, r);
  const bool h = s.horizontal();
  const int button = h ? parts.dec.width() : parts.dec.height();
  const int trackLen = h ? parts.track.width() : parts.track.height();
  const int thumb = h ? parts.thumb.width() : parts.thumb.height();
  const int lo = std::min(s.min(), s.max()), hi = std::max(s.min(), s.max());
  if (trackLen - thumb <= 0) return s.value();
  const double frac = std::clamp(static_cast<double>(thumbStart - button) / (trackLen - thumb), 0.0, 1.0);
  const long v = std::lround(s.min() + frac * (static_cast<double>(s.max()) - s.min()));
  return static_cast<int>(std::clamp<long>(v, lo, hi));
}

GridScroll gridScroll(const Grid& g, const QRect& r) {
  GridScroll out;
  out.maxTopRow = std::max(g.fixedRows(), 1);
  const QRect inner = r.adjusted(2, 2, -2, -2);
  int place = inner.height();
  for (int row = 0; row < g.fixedRows() && row < g.rows(); ++row) place -= std::max(1, px(g.rowHeight(row)));
  int total = 0;
  for (int row = g.fixedRows(); row < g.rows(); ++row) total += std::max(1, px(g.rowHeight(row)));
  if (total <= place || place <= 0 || inner.width() < 32) return out;
  // The last rows that fit give the largest TopRow.
  int bas = 0;
  out.maxTopRow = g.rows() - 1;
  for (int row = g.rows() - 1; row >= g.fixedRows(); --row) {
    bas += std::max(1, px(g.rowHeight(row)));
    if (bas > place) break;
    out.maxTopRow = row;
  }
  int haut = 0;
  out.page = 0;
  for (int row = std::max(g.topRow(), g.fixedRows()); row < g.rows(); ++row) {
    haut += std::max(1, px(g.rowHeight(row)));
    if (haut > place) break;
    ++out.page;
  }
  out.page = std::max(1, out.page);
  out.bar = QRect(inner.right() - 15, inner.top(), 16, inner.height());
  out.up = QRect(out.bar.left(), out.bar.top(), 16, 16);
  out.down = QRect(out.bar.left(), out.bar.bottom() - 15, 16, 16);
  const int course = std::max(0, out.bar.height() - 32 - 16);
  const int etendue = std::max(1, out.maxTopRow - g.fixedRows());
  const double frac = std::clamp(static_cast<double>(g.topRow() - g.fixedRows()) / etendue, 0.0, 1.0);
  out.thumb = QRect(out.bar.left(), out.bar.top() + 16 + static_cast<int>(std::lround(frac * course)), 16, 16);
  return out;
}

int listRowHeight(const Control& l) { return std::max(1, QFontMetrics(qfont(l.font())).height()); }

int listRowAt(const ListBox& l, const QRect& r, QPoint p) {
  QRect inner = r.adjusted(2, 2, -2, -2);
  if (l.kind() == Kind::DirListBox) inner.setTop(inner.top() + listRowHeight(l));  // the folder open
  if (!inner.contains(p)) return -1;
  const int row = (p.y() - inner.top()) / listRowHeight(l);
  const int i = std::max(0, l.topIndex()) + row;
  return i < l.listCount() ? i : -1;
}

QRect comboButtonRect(const QRect& r) {
  const QRect inner = r.adjusted(2, 2, -2, -2);
  const int w = std::min(16, inner.width());
  return QRect(inner.right() + 1 - w, inner.top(), w, inner.height());
}

int textBoxCaretAt(const TextBox& t, const QRect& r, int x) {
  QString text = qstr(t.text());
  if (!t.passwordChar().empty()) text = QString(text.size(), qstr(t.passwordChar()).at(0));
  const QRect tr = (t.borderStyle() == 1 ? r.adjusted(2, 2, -2, -2) : r).adjusted(2, 1, -2, -1);
  const QFontMetrics fm(qfont(t.font()));
  const int width = fm.horizontalAdvance(text);
  int x0 = tr.left();
  if (t.alignment() == kAlignRight) x0 = tr.right() + 1 - width;
  if (t.alignment() == kAlignCenter) x0 = tr.left() + (tr.width() - width) / 2;
  for (int i = 0; i < text.size(); ++i) {
    const int mid = x0 + fm.horizontalAdvance(text.left(i)) + fm.horizontalAdvance(text.at(i)) / 2;
    if (x < mid) return i;
  }
  return static_cast<int>(text.size());
}

// ---- Pictures ---------------------------------------------------------------------------

QImage loadImage(const std::string& hostPath) {
  struct Entry {
    QImage image;
    qint64 size = -1;
    QDateTime modified;
  };
  static std::map<std::string, Entry> cache;
  if (hostPath.empty()) return {};
  const QFileInfo info(qstr(hostPath));
  if (!info.exists()) return {};
  auto it = cache.find(hostPath);
  if (it != cache.end() && it->second.size == info.size() && it->second.modified == info.lastModified())
    return it->second.image;
  // The format told by the first bytes, named to the reader so that only the
  // plugin of that format is loaded; any other picture is left to every plugin.
  QFile file(info.filePath());
  const QByteArray head = file.open(QIODevice::ReadOnly) ? file.peek(8) : QByteArray();
  QByteArray format;
  if (head.startsWith("GIF8")) format = "gif";
  else if (head.startsWith("\xFF\xD8\xFF")) format = "jpeg";
  else if (head.startsWith("\x89PNG")) format = "png";
  else if (head.startsWith("BM")) format = "bmp";
  QImageReader reader(&file, format);
  reader.setAutoDetectImageFormat(format.isEmpty());
  reader.setDecideFormatFromContent(format.isEmpty());
  Entry e{reader.read(), info.size(), info.lastModified()};
  if (cache.size() > 256) cache.clear();
  cache[hostPath] = e;
  return e.image;
}

// ---- The form ------------------------------------------------------------------------------

void paintForm(QPainter& p, const Form& f, const PaintState& st) {
  p.save();
  drawNonClient(p, f);
  const QPoint origin = clientOrigin(f);
  const QRect client(0, 0, px(f.scaleWidth()), px(f.scaleHeight()));
  p.translate(origin);
  p.setClipRect(client);
  p.fillRect(client, qcolor(f.backColor()));
  for (const BackgroundBand& b : f.bands()) {
    const int y0 = px(b.y0), y1 = px(b.y1);
    if (y1 < y0) continue;
    p.fillRect(QRect(0, y0, px(b.width) + 1, y1 - y0 + 1), qcolor(b.color));
  }
  if (!f.picture().empty()) {
    const QImage img = loadImage(f.picture().hostPath);
    if (!img.isNull()) p.drawImage(QPoint(0, 0), img);
  }
  for (const Control* c : drawingOrder(f)) {
    if (!visibleChain(*c) || c->kind() == Kind::Timer) continue;
    p.save();
    p.setClipRect(clipRectOf(*c), Qt::IntersectClip);
    drawControl(p, *c, st);
    p.restore();
  }
  p.restore();
}

QImage renderForm(const Form& f, const PaintState& st) {
  QImage img(outerSize(f), QImage::Format_RGB32);
  img.fill(Qt::black);
  QPainter p(&img);
  paintForm(p, f, st);
  p.end();
  return img;
}

}  // namespace ui_qt
