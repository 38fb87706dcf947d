/*
 * Runs the model on Qt's event loop: it keeps one window per shown form, runs nested loops for
 * modal forms and message boxes, and lets a single-shot timer drive the model's sources. The
 * runtime's list of shown forms decides; syncWindows makes the windows follow it. A window that
 * goes is first hidden and parked in graveyard_, then deleted by buryWindows once no handler is on
 * the stack. loopDepth_ and servicing_ together let timers go on inside a nested loop without
 * re-entering a pass.
 */
#include "ui_qt/qt_driver.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <iostream>

#include "platform/control.h"
#include "platform/causes.h"
#include "platform/errors.h"
#include "ui_qt/form_window.h"
#include "ui_qt/message_box.h"

namespace ui_qt {

using namespace platform;

namespace {
constexpr int kLongestWaitMs = 10;

// Compares addresses only, so `f` may point to a form already destroyed.
bool isShownForm(const Form* f) {
  if (!hasRuntime()) return false;
  const auto& shown = rt().shownForms();
  return std::find(shown.begin(), shown.end(), f) != shown.end();
}
}  // namespace

QtDriver::QtDriver(int servicePeriodMs) : servicePeriodMs_(std::max(1, servicePeriodMs)) {
  // The program ends through quit(), not because no window is visible for a moment between two
  // forms.
  QApplication::setQuitOnLastWindowClosed(false);
  serviceTimer_ = std::make_unique<QTimer>();
  serviceTimer_->setSingleShot(true);
  serviceTimer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(serviceTimer_.get(), &QTimer::timeout, [this] { service(); });
  serviceTimer_->start(0);
}

QtDriver::~QtDriver() {
  if (!QCoreApplication::instance()) {
    // The application went first (a runtime left installed until exit): its
    // windows and timers went with it or can no longer be deleted.
    (void)serviceTimer_.release();
    return;
  }
  serviceTimer_->stop();
  for (auto& [form, w] : windows_) delete w;
  for (FormWindow* w : graveyard_) delete w;
}

void QtDriver::processPending() {
  syncWindows();
  buryWindows();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtDriver::idleUntil(std::int64_t steadyMs) {
  syncWindows();
  buryWindows();
  const std::int64_t now = hasRuntime() ? rt().clock().steadyMs() : steadyMs;
  if (steadyMs <= now) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return;
  }
  // Something to wake up for at the latest; any event wakes us sooner.
  QTimer wake;
  wake.setSingleShot(true);
  wake.setTimerType(Qt::PreciseTimer);
  // Due in 4 ms waits 4, due in 500 waits 10: the caller may get control back before `steadyMs`.
  // The minimum is taken before the cast, so a far due time can't overflow the int.
  wake.start(static_cast<int>(std::min<std::int64_t>(kLongestWaitMs, steadyMs - now)));
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void QtDriver::runModal(Form& form) {
  if (quitCalled_) return;
  QEventLoop loop;
  // Registered before syncWindows, which quits the loops of forms no longer shown. A quit sent
  // before exec() is lost, hence the second test below.
  modals_.push_back({&form, &loop});
  ++loopDepth_;
  syncWindows();
  if (isShownForm(&form) && !quitCalled_) loop.exec();
  --loopDepth_;
  modals_.erase(std::find_if(modals_.begin(), modals_.end(), [&](const Modal& m) { return m.loop == &loop; }));
}

void QtDriver::formShown(Form& form) {
  FormWindow* w = windowOf(form);
  if (!w) {
    w = new FormWindow(*this, form);
    windows_[&form] = w;
  }
  w->syncFromForm(true);
  // Done before show(), so that the window is mapped with its owner already known. The form itself
  // is excluded, or its window could become its own owner.
  if (form.isModal())
    if (FormWindow* owner = topWindow(&form)) w->setOwner(owner);
  w->show();
  w->raise();
  w->activateWindow();
}

void QtDriver::formHidden(Form& form) {
  auto it = windows_.find(&form);
  if (it != windows_.end()) {
    FormWindow* w = it->second;
    // Out of the map before reownOrphans, which takes a window in the map to be on screen. Not
    // deleted here: the call may come from one of this window's own handlers.
    windows_.erase(it);
    w->hide();
    graveyard_.push_back(w);
    reownOrphans();
  }
  for (const Modal& m : modals_)
    if (m.form == &form) m.loop->quit();
}

int QtDriver::messageBox(const std::string& text, int style, const std::string& title) {
  syncWindows();
  ++loopDepth_;
  const int answer = showMessageBox(text, style, title, topWindow());
  --loopDepth_;
  return answer;
}

TextExtent QtDriver::measureText(const Font& font, const std::string& line) const {
  return ui_qt::measureText(font, line);
}

void QtDriver::quit(int code) {
  // QCoreApplication::exit does nothing while no loop runs; the flag lets runModal and
  // runEventLoop see a quit that came first.
  quitCalled_ = true;
  exitCode_ = code;
  for (const Modal& m : modals_) m.loop->exit(code);
  QCoreApplication::exit(code);
}

FormWindow* QtDriver::windowOf(const Form& form) const {
  auto it = windows_.find(&form);
  return it == windows_.end() ? nullptr : it->second;
}

void QtDriver::syncWindows() {
  // Windows of forms that are gone or hidden go first (their form is not read).
  bool gone = false;
  for (auto it = windows_.begin(); it != windows_.end();) {
    if (isShownForm(it->first)) {
      ++it;
      continue;
    }
    it->second->hide();
    graveyard_.push_back(it->second);
    it = windows_.erase(it);
    gone = true;
  }
  if (gone) reownOrphans();
  for (const Modal& m : modals_)
    if (!isShownForm(m.form)) m.loop->quit();
  for (auto& [form, w] : windows_) w->syncFromForm();
}

void QtDriver::buryWindows() {
  if (inputDepth_ > 0 || !servicing_.empty()) return;
  std::vector<FormWindow*> dead;
  dead.swap(graveyard_);
  for (FormWindow* w : dead) delete w;
}

void QtDriver::scheduleService() {
  int delay = servicePeriodMs_;
  if (hasRuntime()) {
    const std::int64_t due = rt().nextTimerDue();
    // With a period of 5, a timer due in 3 ms gives 3, an overdue one 0, one due in 80 gives 5. A
    // negative `due` means no timer.
    if (due >= 0) delay = static_cast<int>(std::clamp<std::int64_t>(due - rt().clock().steadyMs(), 0, delay));
  }
  serviceTimer_->start(delay);
}

void QtDriver::service() {
  if (!hasRuntime()) return;
  // Not again from inside a pass, unless from a loop the pass opened (a modal
  // form or a message box shown by a timer's handler).
  if (!servicing_.empty() && servicing_.back() >= loopDepth_) return;
  buryWindows();
  // Armed before the pass, since the timer fires once: a loop opened by a handler would otherwise
  // get no passes.
  scheduleService();
  // A pass at depth 0 whose handler opens a box raises loopDepth_ to 1: 0 >= 1 fails, so a pass
  // runs inside the box and pushes 1, which blocks a third until it ends.
  servicing_.push_back(loopDepth_);
  try {
    rt().serviceSources();
  } catch (...) {
    reportError(std::current_exception());
  }
  servicing_.pop_back();
  syncWindows();
  scheduleService();
}

FormWindow* QtDriver::topWindow(const Form* except) const {
  if (!hasRuntime()) return nullptr;
  const auto& shown = rt().shownForms();
  // Shown forms are listed from bottom to top; the search starts at the top and skips forms that
  // have no window.
  for (auto it = shown.rbegin(); it != shown.rend(); ++it)
    if (*it != except)
      if (FormWindow* w = windowOf(**it)) return w;
  return nullptr;
}

void QtDriver::reownOrphans() {
  auto onScreen = [this](const FormWindow* w) {
    return std::any_of(windows_.begin(), windows_.end(), [w](const auto& e) { return e.second == w; });
  };
  bool changed = false;
  for (auto& [form, w] : windows_) {
    FormWindow* owner = w->owner();
    if (!owner || onScreen(owner)) continue;
    // A hidden window keeps its own owner until it is deleted.
    while (owner && !onScreen(owner)) owner = owner->owner();
    // If A owns B and B owns C, hiding B gives C to A; with no ancestor left on screen, C gets
    // none.
    w->setOwner(owner);
    changed = true;
  }
  if (!changed) return;
  // Shown again, a window comes on top: the windows of the forms above it go
  // back above it, and the top one keeps the keys.
  for (const Form* f : rt().shownForms())
    if (FormWindow* w = windowOf(*f)) w->raise();
  if (FormWindow* top = topWindow()) top->activateWindow();
}

void QtDriver::reportError(std::exception_ptr e) {
  if (onError_) {
    try {
      onError_(e);
      return;
    } catch (...) {
      e = std::current_exception();
    }
  }
  // The developer reads the runtime's own words; the operator, the cause in French.
  try {
    std::rethrow_exception(e);
  } catch (const RuntimeError& err) {
    std::cerr << "Erreur d'exécution '" << err.number() << "': " << err.what() << std::endl;
  } catch (const std::exception& err) {
    std::cerr << "Erreur d'exécution: " << err.what() << std::endl;
  } catch (...) {
    std::cerr << "Erreur d'exécution." << std::endl;
  }
  if (quitCalled_) return;
  messageBox(runtimeErrorText(e), kCritical, "");
  if (hasRuntime())
    rt().requestQuit(1);
  else
    quit(1);
}

std::string runtimeErrorText(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const RuntimeError& err) {
    return "Erreur d'exécution '" + std::to_string(err.number()) + "':\n\n" + platform::causeText(e);
  } catch (...) {
    return "Erreur d'exécution:\n\n" + platform::causeText(e);
  }
}

int runEventLoop() {
  QtDriver* d = qtDriver();
  // A quit before exec() would be forgotten by Qt and the loop would run on.
  if (d && d->quitCalled()) return d->exitCode();
  const int rc = QApplication::exec();
  return d && d->quitCalled() ? d->exitCode() : rc;
}

QtDriver* qtDriver() { return hasRuntime() ? dynamic_cast<QtDriver*>(&rt().driver()) : nullptr; }

void installQtRuntime() {
  installRuntime(std::make_unique<Runtime>(std::make_unique<SystemClock>(), std::make_unique<QtDriver>()));
  if (const QScreen* s = QGuiApplication::primaryScreen()) {
    rt().screen().widthTwips = s->geometry().width() * kTwipsPerPixel;
    rt().screen().heightTwips = s->geometry().height() * kTwipsPerPixel;
  }
}

}  // namespace ui_qt
