#include "ui_qt/message_box.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include "platform/runtime.h"
#include "ui_qt/form_painter.h"

namespace ui_qt {

using namespace platform;

TextExtent measureText(const Font& font, const std::string& line) {
  const QFontMetricsF m(qfont(font));
  return {m.horizontalAdvance(qstr(line)) * kTwipsPerPixel, m.lineSpacing() * kTwipsPerPixel};
}

namespace {

QRect rectOf(const BoxPlace& p) { return QRect(px(p.left), px(p.top), px(p.width), px(p.height)); }

// The key that answers for a button: the letter after its '&'.
int accessKey(const std::string& caption) {
  const auto i = caption.find('&');
  if (i == std::string::npos || i + 1 >= caption.size()) return 0;
  return QChar(caption[i + 1]).toUpper().unicode();
}

// The box: a form of the model that the painter draws (frame, title bar,
// text, buttons), the icon over it, and the operator's mouse and keys.
class BoiteMessage final : public QDialog {
 public:
  BoiteMessage(const BoxLayout& l, const std::string& title, QWidget* parent)
      : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), l_(l), forme_("MsgBox"), focus_(l.plan.defaultIndex) {
    forme_.setBorderStyle(kBorderFixedDialog);
    forme_.setCaption(title);
    forme_.move(l.window.left, l.window.top, l.window.width, l.window.height);
    for (std::size_t i = 0; i < l.plan.buttons.size(); ++i) {
      auto& b = forme_.add<CommandButton>("Bouton", static_cast<int>(i));
      b.setCaption(l.plan.buttons[i].caption);
      b.setFont(l.font);
      b.move(l.buttons[i].left, l.buttons[i].top, l.buttons[i].width, l.buttons[i].height);
      boutons_.push_back(&b);
    }
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setWindowTitle(qstr(title));
    setFixedSize(px(l.window.width), px(l.window.height));
    move(px(l.window.left), px(l.window.top));
  }

  int answer() const { return answer_; }

 protected:
  void showEvent(QShowEvent* e) override {
    QDialog::showEvent(e);
    setFocus();
    // Raised once its window is mapped: a window restacked before it is
    // mapped may lose its place (weston's window manager under XWayland then
    // puts it in the screen's corner).
    QTimer::singleShot(0, this, [this] {
      raise();
      activateWindow();
    });
  }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    PaintState st;
    st.pressed = pressed_ >= 0 && dessus_ ? boutons_[static_cast<std::size_t>(pressed_)] : nullptr;
    paintForm(p, forme_, st);
    p.translate(px(l_.clientLeft), px(l_.clientTop));
    // The text, each line (blank ones too) at its place, as it stands: the
    // layout has already wrapped it, and an '&' is a character like another.
    p.setFont(qfont(l_.font));
    p.setPen(Qt::black);
    for (std::size_t i = 0; i < l_.lines.size(); ++i) {
      const BoxPlace ligne{l_.text.left, l_.text.top + static_cast<double>(i) * l_.lineHeight, l_.text.width,
                           l_.lineHeight};
      p.drawText(rectOf(ligne), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                 qstr(l_.lines[i]));
    }
    if (l_.plan.icon != BoxIcon::None) {
      const QRect r = rectOf(l_.icon);
      p.drawPixmap(r, style()->standardIcon(icone()).pixmap(r.size()));
    }
    if (focus_ >= 0 && focus_ < static_cast<int>(l_.buttons.size())) {
      // The button that Return presses: outlined, with the focus inside.
      const QRect r = rectOf(l_.buttons[static_cast<std::size_t>(focus_)]);
      p.setPen(QPen(Qt::black, 1));
      p.setBrush(Qt::NoBrush);
      p.drawRect(r.adjusted(-1, -1, 0, 0));
      p.setPen(QPen(Qt::black, 1, Qt::DotLine));
      p.drawRect(r.adjusted(4, 4, -5, -5));
    }
  }

  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    const QPoint w = e->position().toPoint();
    pressed_ = boutonA(w);
    if (pressed_ >= 0) {
      dessus_ = true;
      focus_ = pressed_;
      update();
    } else if (closeBoxRect(forme_).contains(w)) {
      fermer();
    } else if (w.y() < px(l_.clientTop) && windowHandle()) {
      windowHandle()->startSystemMove();
    }
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (pressed_ < 0) return;
    const bool dessus = boutonA(e->position().toPoint()) == pressed_;
    if (dessus != dessus_) {
      dessus_ = dessus;
      update();
    }
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton || pressed_ < 0) return;
    const int bouton = pressed_;
    pressed_ = -1;
    update();
    if (boutonA(e->position().toPoint()) == bouton) repondre(bouton);
  }

  void keyPressEvent(QKeyEvent* e) override {
    const int n = static_cast<int>(boutons_.size());
    switch (e->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Space: repondre(focus_); return;
      case Qt::Key_Escape: fermer(); return;
      case Qt::Key_Left:
      case Qt::Key_Up:
      case Qt::Key_Backtab: focus_ = (focus_ + n - 1) % n; update(); return;
      case Qt::Key_Right:
      case Qt::Key_Down:
      case Qt::Key_Tab: focus_ = (focus_ + 1) % n; update(); return;
      default: break;
    }
    // A button's access key, with or without Alt.
    for (int i = 0; i < n; ++i)
      if (accessKey(l_.plan.buttons[static_cast<std::size_t>(i)].caption) == e->key()) {
        repondre(i);
        return;
      }
  }
  bool focusNextPrevChild(bool) override { return false; }
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    fermer();
  }
  void reject() override { fermer(); }

 private:
  int boutonA(QPoint fenetre) const {
    const QPoint client = fenetre - QPoint(px(l_.clientLeft), px(l_.clientTop));
    for (std::size_t i = 0; i < l_.buttons.size(); ++i)
      if (rectOf(l_.buttons[i]).contains(client)) return static_cast<int>(i);
    return -1;
  }
  QStyle::StandardPixmap icone() const {
    switch (l_.plan.icon) {
      case BoxIcon::Critical: return QStyle::SP_MessageBoxCritical;
      case BoxIcon::Question: return QStyle::SP_MessageBoxQuestion;
      case BoxIcon::Exclamation: return QStyle::SP_MessageBoxWarning;
      default: return QStyle::SP_MessageBoxInformation;
    }
  }
  void repondre(int bouton) {
    if (bouton < 0 || bouton >= static_cast<int>(l_.plan.buttons.size())) return;
    answer_ = l_.plan.buttons[static_cast<std::size_t>(bouton)].answer;
    QDialog::accept();
  }
  // Escape, the close box, the window manager: the box's way out, if it has one.
  void fermer() {
    if (l_.plan.escapeAnswer == 0) return;
    answer_ = l_.plan.escapeAnswer;
    QDialog::accept();
  }

  const BoxLayout l_;
  Form forme_;
  std::vector<CommandButton*> boutons_;
  int focus_;
  int pressed_ = -1;
  bool dessus_ = false;
  int answer_ = 0;
};

}  // namespace

int showMessageBox(const std::string& text, int style, const std::string& title, QWidget* parent) {
  BoxLayout l;
  if (hasRuntime()) {
    l = rt().layoutBox(text, style, title);
  } else {
    const QRect ecran = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect();
    l = layoutMessageBox(text, style, title, ecran.width() * kTwipsPerPixel, ecran.height() * kTwipsPerPixel,
                         measureText);
  }
  BoiteMessage box(l, title, parent);
  for (;;) {
    box.exec();
    if (box.answer() != 0) return box.answer();
    // Yes/No boxes have no way out but their buttons, unless the program ends
    if (QCoreApplication::closingDown() || (hasRuntime() && rt().quitRequested())) return l.plan.buttons.back().answer;
  }
}

}  // namespace ui_qt
