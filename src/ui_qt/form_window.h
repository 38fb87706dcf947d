#pragma once
// The window of a shown form: frameless, of the form's outer size, at the
// form's place. It draws the form with form_painter and turns the operator's
// mouse and keys into the actions of platform::op.
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <map>
#include <string>

#include "platform/control.h"
#include "ui_qt/form_painter.h"

namespace ui_qt {

class QtDriver;

class FormWindow : public QWidget {
  Q_OBJECT

 public:
  FormWindow(QtDriver& driver, platform::Form& form);
  ~FormWindow() override;

  platform::Form& form() const { return form_; }
  // The form is still shown and this is still its window (the form may be
  // gone when not).
  bool formAlive() const;
  // Follows the form's place, size, caption and pointer; repaints when the
  // form changed since the last time (or always with `force`).
  void syncFromForm(bool force = false);
  // What the window adds to the model when it draws (the button held down).
  PaintState paintState() const;
  // The window of the form that showed this one modally, or null. An owned
  // window is a transient window of its owner and modal for the window
  // manager, which keeps it above its owner and gives it the keys.
  FormWindow* owner() const { return owner_; }
  // Gives the window an owner (or none, `nullptr`). The window manager reads
  // the owner when a window is mapped: a window on screen is shown again.
  void setOwner(FormWindow* owner);
  // The window's caption for the window manager: the form's caption, empty
  // when it is (never a name in its place).
  static QString titleFor(const platform::Form& form);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool focusNextPrevChild(bool next) override;
  bool event(QEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void press(QMouseEvent* e, bool doubleClick);
  void pressScrollBar(platform::ScrollBar& s, QPoint client);
  void dragScrollBar(platform::ScrollBar& s, QPoint client);
  void openComboList(platform::ComboBox& c);
  void moveFocus(bool forward);
  void editTextBox(platform::TextBox& t, int vk, int shift);
  void updateCursor(QPoint windowPos);
  QPoint toClient(QPoint windowPos) const;
  template <class F>
  void guarded(F&& f);

  QtDriver& driver_;
  platform::Form& form_;
  std::uint64_t revision_ = 0;
  bool synced_ = false;
  platform::Control* captured_ = nullptr;  // the control the mouse went down on
  int capturedButton_ = 0;
  bool capturedInside_ = false;
  bool noClickOnRelease_ = false;
  // A scroll bar's thumb held by the mouse: where it was taken, in pixels
  // from the thumb's start (-1 when no thumb is held).
  int thumbGrip_ = -1;
  int pointer_ = -1;
  std::string pointerIcon_;
  QPointer<FormWindow> owner_;
  bool blocked_ = false;  // under a modal window, for Qt
};

}  // namespace ui_qt
