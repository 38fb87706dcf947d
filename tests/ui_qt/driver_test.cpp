// The driver's loops: modal forms, waits, the model's timers under Qt's loop,
// quitting, and what the standard message box is made of.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <new>
#include <stdexcept>

#include "platform/errors.h"
#include "qt_fixture.h"
#include "ui_qt/message_box.h"

namespace uiqt_test {
namespace {

using namespace platform;
using platform::BoxIcon;
using platform::planMessageBox;

class DriverTest : public QtTest {};

// Fails the test instead of hanging when a loop does not end.
void watchdog(Form& f, bool& fired, int ms = 3000) {
  QTimer::singleShot(ms, [&f, &fired] {
    fired = true;
    f.hide();
  });
}

TEST_F(DriverTest, ModalLoopEndsWhenTheFormIsHidden) {
  Form dialog("frmDialogue");
  bool stuck = false;
  watchdog(dialog, stuck);
  bool shownDuring = false;
  QTimer::singleShot(30, [&] {
    shownDuring = driver().windowOf(dialog) && driver().windowOf(dialog)->isVisible();
    dialog.hide();
  });
  dialog.showModal();
  EXPECT_FALSE(stuck);
  EXPECT_TRUE(shownDuring);
  EXPECT_FALSE(dialog.isShown());
  EXPECT_EQ(driver().windowOf(dialog), nullptr);
}

TEST_F(DriverTest, NestedModalsEndInTurnAndUnloadEndsThemToo) {
  Form outer("frmExterne"), inner("frmInterne");
  bool stuck = false;
  watchdog(outer, stuck);
  std::vector<std::string> order;
  QTimer::singleShot(10, [&] {
    QTimer::singleShot(10, [&] { inner.unload(); });
    inner.showModal();
    order.push_back("inner returned");
    outer.hide();
  });
  outer.showModal();
  order.push_back("outer returned");
  EXPECT_FALSE(stuck);
  EXPECT_EQ(order, (std::vector<std::string>{"inner returned", "outer returned"}));
}

TEST_F(DriverTest, ModelTimersRunUnderQtsLoopAndInsideModalForms) {
  Form dialog("frmMinuterie");
  auto& timer = dialog.add<Timer>("tmrPas");
  bool stuck = false;
  watchdog(dialog, stuck);
  int ticks = 0;
  timer.onTimer = [&] {
    if (++ticks == 3) dialog.hide();
  };
  timer.setInterval(15);
  QElapsedTimer clock;
  clock.start();
  dialog.showModal();  // loads the form, which arms the timer
  EXPECT_FALSE(stuck);
  EXPECT_EQ(ticks, 3);
  EXPECT_GE(clock.elapsed(), 40);
}

TEST_F(DriverTest, ModalFromATimersHandlerKeepsTheOtherTimersRunning) {
  Form host("frmHote"), dialog("frmDialogue");
  auto& opener = host.add<Timer>("tmrOuvre");
  auto& ticker = host.add<Timer>("tmrCompte");
  bool stuck = false;
  watchdog(dialog, stuck);
  int ticks = 0;
  opener.onTimer = [&] {
    opener.setTimerEnabled(false);
    dialog.showModal();
  };
  ticker.onTimer = [&] {
    if (++ticks == 3) dialog.hide();
  };
  host.show();
  opener.setInterval(5);
  ticker.setInterval(20);
  pump(400);
  EXPECT_FALSE(stuck);
  EXPECT_GE(ticks, 3);
  EXPECT_FALSE(dialog.isShown());
}

TEST_F(DriverTest, WaitLetsTimeAndTimersPassWithoutSpinning) {
  Form host("frmAttente");
  auto& timer = host.add<Timer>("tmrAttente");
  int ticks = 0;
  timer.onTimer = [&] { ++ticks; };
  host.show();
  timer.setInterval(10);
  std::clock_t cpu0 = std::clock();
  QElapsedTimer wall;
  wall.start();
  rt().waitSeconds(0.2);
  const double cpuMs = 1000.0 * double(std::clock() - cpu0) / CLOCKS_PER_SEC;
  EXPECT_GE(wall.elapsed(), 190);
  EXPECT_LT(wall.elapsed(), 5000);
  // At least one tick whatever the machine's load: timers run during the wait.
  EXPECT_GE(ticks, 1);
  EXPECT_LT(cpuMs, 150.0) << "the wait must sleep, not spin";
}

// An error escaping a handler is shown with its cause in French; the
// runtime's own words go to the developer's output.
TEST(RuntimeErrorText, TheCauseInFrench) {
  EXPECT_EQ(ui_qt::runtimeErrorText(std::make_exception_ptr(
                RuntimeError(kErrFileNotFound, "File not found: C:\\IHM\\A.DAT", "C:\\IHM\\A.DAT"))),
            "Erreur d'exécution '53':\n\nFichier introuvable : C:\\IHM\\A.DAT");
  EXPECT_EQ(ui_qt::runtimeErrorText(std::make_exception_ptr(std::bad_alloc())),
            "Erreur d'exécution:\n\nMémoire insuffisante");
  EXPECT_EQ(ui_qt::runtimeErrorText(std::make_exception_ptr(std::out_of_range("vector"))),
            "Erreur d'exécution:\n\nErreur interne");
}

TEST_F(DriverTest, QuitEndsTheLoopWithItsCode) {
  QTimer::singleShot(10, [] { rt().requestQuit(3); });
  EXPECT_EQ(ui_qt::runEventLoop(), 3);
  EXPECT_TRUE(driver().quitCalled());
  // quit before the loop runs (during start-up): the loop does not start
  EXPECT_EQ(ui_qt::runEventLoop(), 3);
}

TEST_F(DriverTest, QuitEndsAModalLoopAndLaterModalsReturnAtOnce) {
  Form dialog("frmDialogue"), next("frmSuivant");
  bool stuck = false;
  watchdog(dialog, stuck);
  QTimer::singleShot(10, [] { rt().requestQuit(0); });
  dialog.showModal();
  EXPECT_FALSE(stuck);
  bool stuck2 = false;
  watchdog(next, stuck2, 500);
  next.showModal();
  EXPECT_FALSE(stuck2);
  dialog.hide();
  next.hide();
}

// The Qt window of a form's window, or null.
QWindow* fenetre(const Form& f) {
  ui_qt::FormWindow* w = ui_qt::qtDriver()->windowOf(f);
  return w ? w->windowHandle() : nullptr;
}

// A form shown modally is owned by the window on top when it was shown: a
// transient window of it, modal. A modal form shown with nothing on screen
// has no owner and stays a plain window.
TEST_F(DriverTest, AModalFormsWindowIsOwnedByTheWindowThatShowedIt) {
  Form seul("frmSeul"), hote("frmHote"), dialogue("frmDialogue"), interne("frmInterne");
  bool stuck = false;
  watchdog(seul, stuck);
  QTimer::singleShot(10, [&] {
    ui_qt::FormWindow* w = driver().windowOf(seul);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowType(), Qt::Window);
    EXPECT_EQ(fenetre(seul)->transientParent(), nullptr);
    EXPECT_EQ(fenetre(seul)->modality(), Qt::NonModal);
    seul.hide();
  });
  seul.showModal();

  hote.show();
  EXPECT_EQ(fenetre(hote)->modality(), Qt::NonModal);
  watchdog(dialogue, stuck);
  QTimer::singleShot(10, [&] {
    QTimer::singleShot(10, [&] {
      EXPECT_EQ(fenetre(interne)->transientParent(), fenetre(dialogue));
      interne.hide();
    });
    EXPECT_EQ(fenetre(dialogue)->transientParent(), fenetre(hote));
    EXPECT_EQ(fenetre(dialogue)->modality(), Qt::WindowModal);
    interne.showModal();
    dialogue.hide();
  });
  dialogue.showModal();
  EXPECT_FALSE(stuck);
}

// The owner's window going (its form hidden) leaves the modal form's window
// on screen, owned by its owner's owner.
TEST_F(DriverTest, AModalWindowWhoseOwnerGoesPassesToTheOwnersOwner) {
  Form hote("frmHote"), dialogue("frmDialogue"), interne("frmInterne");
  hote.show();
  bool stuck = false;
  watchdog(dialogue, stuck);
  ui_qt::FormWindow* avant = nullptr;
  ui_qt::FormWindow* apres = nullptr;
  QWindow* proprietaire = nullptr;
  QTimer::singleShot(10, [&] {
    QTimer::singleShot(10, [&] {
      avant = driver().windowOf(interne);
      dialogue.hide();
      pump(30);  // the hidden window is deleted
      apres = driver().windowOf(interne);
      proprietaire = apres ? apres->windowHandle()->transientParent() : nullptr;
      EXPECT_TRUE(apres && apres->isVisible());
      interne.hide();
    });
    interne.showModal();
  });
  dialogue.showModal();
  EXPECT_FALSE(stuck);
  EXPECT_EQ(apres, avant);
  EXPECT_EQ(proprietaire, fenetre(hote));
}

// The message box on screen, if one is.
QWidget* boiteOuverte() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->inherits("QDialog")) return w;
  return nullptr;
}

void touche(QWidget* vue, int key) {
  QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(vue, &e);
}

// A box shown through the runtime, as drawn: its picture, its place and its
// title once on screen; then `puis` is what the operator does to it. A box
// still open after three seconds gets Return until it answers.
struct BoiteVue {
  QImage image;
  QRect place;
  QString titre = "?";
  int reponse = 0;
  bool vue = false;
};
BoiteVue montrerBoite(const std::string& texte, int style, const std::function<void(QWidget*)>& puis) {
  BoiteVue v;
  QTimer::singleShot(50, [&] {
    QWidget* vue = boiteOuverte();
    if (!vue) return;
    v.vue = true;
    v.image = vue->grab().toImage();
    v.titre = vue->windowTitle();
    v.place = vue->geometry();
    puis(vue);
  });
  QTimer secours;
  QObject::connect(&secours, &QTimer::timeout, [] {
    if (QWidget* vue = boiteOuverte()) touche(vue, Qt::Key_Return);
  });
  secours.start(3000);
  v.reponse = MsgBox(texte, style, "");
  return v;
}

// The first row, from `haut`, where something other than the face is drawn
// between columns `gauche` and `droite`; -1 when none is.
int premiereLigneEncree(const QImage& image, int gauche, int droite, int haut, int bas) {
  for (int y = haut; y < bas; ++y)
    for (int x = gauche; x < droite; ++x)
      if (pixel(image, x, y) != rgb(212, 208, 200)) return y;
  return -1;
}

// The box on screen stands where its layout says, shows no title when it has
// none, and its buttons are where the layout (and so the snapshot) puts them:
// a click there answers for that button.
TEST_F(DriverTest, MessageBoxIsDrawnAtItsLayoutsPlaces) {
  const std::string texte = "\r\nPoids Enveloppe :1,5\r\nVoulez-vous continuer ?";
  const int style = kYesNoCancel | kQuestion | kDefaultButton2;
  const BoxLayout l = rt().layoutBox(texte, style, "");
  ASSERT_EQ(l.buttons.size(), 3u);
  const BoiteVue v = montrerBoite(texte, style, [&](QWidget* vue) {
    // A click on the second button, "Non", at its place in the layout.
    const QPointF p(ui_qt::px(l.clientLeft + l.buttons[1].left + l.buttons[1].width / 2),
                    ui_qt::px(l.clientTop + l.buttons[1].top + l.buttons[1].height / 2));
    QMouseEvent down(QEvent::MouseButtonPress, p, vue->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vue, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, p, vue->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vue, &up);
  });
  EXPECT_EQ(v.reponse, kAnswerNo);
  ASSERT_TRUE(v.vue);
  const QImage& image = v.image;
  const QRect& place = v.place;
  EXPECT_EQ(v.titre, "");
  EXPECT_EQ(place, QRect(ui_qt::px(l.window.left), ui_qt::px(l.window.top), ui_qt::px(l.window.width),
                                   ui_qt::px(l.window.height)));
  const int x0 = ui_qt::px(l.clientLeft), y0 = ui_qt::px(l.clientTop);
  for (const BoxPlace& b : l.buttons) {
    // A raised button: light along its top-left edge, dark at its bottom-right.
    const int gauche = x0 + ui_qt::px(b.left), haut = y0 + ui_qt::px(b.top);
    const int droite = gauche + ui_qt::px(b.width) - 1, bas = haut + ui_qt::px(b.height) - 1;
    EXPECT_EQ(pixel(image, gauche + 5, haut), rgb(255, 255, 255)) << b.left;
    EXPECT_EQ(pixel(image, droite - 5, bas), rgb(64, 64, 64)) << b.left;
    EXPECT_EQ(pixel(image, gauche + 5, haut - 3), rgb(212, 208, 200)) << "the face above the button";
  }
  // The title bar holds no text: nothing white between its start and the close box.
  int blancs = 0;
  for (int y = 4; y < y0 - 2; ++y)
    for (int x = 4; x < image.width() - 30; ++x) blancs += pixel(image, x, y) == rgb(255, 255, 255) ? 1 : 0;
  EXPECT_EQ(blancs, 0);
}

// The text is drawn where its layout puts it: the blank lines a message
// begins with stand above its first words, as the box was sized for them.
TEST_F(DriverTest, MessageBoxTextBeginsWhereItsTextBegins) {
  for (const std::string avant : {"", "\r\n", "\r\n\r\n"}) {
    const std::string texte = avant + "Poids Enveloppe :1,5";
    const BoxLayout l = rt().layoutBox(texte, kOkOnly, "");
    const BoiteVue v = montrerBoite(texte, kOkOnly, [](QWidget* vue) { touche(vue, Qt::Key_Return); });
    ASSERT_TRUE(v.vue) << avant.size();
    const int x0 = ui_qt::px(l.clientLeft + l.text.left), y0 = ui_qt::px(l.clientTop + l.text.top);
    const int ligne = ui_qt::px(l.text.height) / static_cast<int>(avant.size() / 2 + 1);
    const int encre = premiereLigneEncree(v.image, x0, x0 + ui_qt::px(l.text.width), ui_qt::px(l.clientTop),
                                          ui_qt::px(l.clientTop + l.buttons[0].top));
    EXPECT_GE(encre, y0 + ligne * static_cast<int>(avant.size() / 2)) << avant.size() << " blank lines x2";
    EXPECT_LT(encre, y0 + ui_qt::px(l.text.height)) << avant.size() << " blank lines x2";
  }
}

// A message with a path of 312 characters: the box stands wholly on the
// screen, and its text is drawn down to its last line.
TEST_F(DriverTest, MessageBoxWithALongPathStaysOnTheScreen) {
  std::string chemin = "/home/operateur/";
  while (chemin.size() < 300) chemin += "impressions/";
  chemin += std::string(312 - chemin.size() - 4, 'x') + ".pdf";
  const std::string texte = "Impression impossible.\r\nDossier introuvable : " + chemin;
  const BoxLayout l = rt().layoutBox(texte, kOkOnly | kCritical, "");
  const BoiteVue v = montrerBoite(texte, kOkOnly | kCritical, [](QWidget* vue) { touche(vue, Qt::Key_Return); });
  ASSERT_TRUE(v.vue);
  EXPECT_EQ(v.reponse, kAnswerOk);
  const QRect ecran = QGuiApplication::primaryScreen()->geometry();
  EXPECT_TRUE(ecran.contains(v.place)) << v.place.x() << "," << v.place.y() << " " << v.place.width() << "x"
                                       << v.place.height() << " on " << ecran.width() << "x" << ecran.height();
  const int x0 = ui_qt::px(l.clientLeft + l.text.left), bas = ui_qt::px(l.clientTop + l.text.top + l.text.height);
  const int hauteurLigne = ui_qt::px(ui_qt::measureText(l.font, " ").height);
  EXPECT_NE(premiereLigneEncree(v.image, x0, x0 + ui_qt::px(l.text.width), bas - hauteurLigne, bas), -1);
}

// Each line of the text is drawn whole, on its own line and as it stands:
// the line that sets the text's width reaches the block's right edge (a line
// wrapped again by the painter, or an '&' taken for an access key, falls
// short of it), and nothing is drawn below the text's last line.
TEST_F(DriverTest, MessageBoxLinesAreDrawnWholeAndAsTheyStand) {
  for (const std::string texte : {"Impression impossible.\r\nDisque plein : /tmp/petit/liste.pdf",
                                  "Impression impossible.\r\nDisque plein : C:\\IHM\\SD\\liste.pdf",
                                  "Dupont & Fils : fichier introuvable"}) {
    const BoxLayout l = rt().layoutBox(texte, kOkOnly, "");
    const BoiteVue v = montrerBoite(texte, kOkOnly, [](QWidget* vue) { touche(vue, Qt::Key_Return); });
    ASSERT_TRUE(v.vue) << texte;
    const int x0 = ui_qt::px(l.clientLeft + l.text.left), x1 = x0 + ui_qt::px(l.text.width);
    const int y0 = ui_qt::px(l.clientTop + l.text.top), y1 = ui_qt::px(l.clientTop + l.text.top + l.text.height);
    int droite = -1;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1 + 4; ++x)
        if (pixel(v.image, x, y) != rgb(212, 208, 200)) droite = std::max(droite, x);
    EXPECT_GE(droite, x1 - 3) << texte;
    EXPECT_LE(droite, x1) << texte;
    // (the default button's outline stands a pixel above the button)
    EXPECT_EQ(premiereLigneEncree(v.image, x0, x1, y1, ui_qt::px(l.clientTop + l.buttons[0].top) - 1), -1) << texte;
  }
}

// The keys of the box: Return and Space press the button with the focus (the
// default at first), Escape and the close box give Annuler where there is
// one and OK on a box of OK alone, and nothing on Oui and Non; Tab and the
// arrow keys move the focus along the row and round; a caption's letter
// answers for its button.
TEST_F(DriverTest, MessageBoxKeys) {
  struct Cas {
    int style;
    std::vector<int> touches;
    int reponse;
  };
  const Cas cas[] = {
      {kOkOnly, {Qt::Key_Escape}, kAnswerOk},
      {kOkCancel, {Qt::Key_Escape}, kAnswerCancel},
      {kYesNoCancel | kDefaultButton2, {Qt::Key_Escape}, kAnswerCancel},
      {kYesNo | kDefaultButton2, {Qt::Key_Escape, Qt::Key_Return}, kAnswerNo},
      {kYesNo | kDefaultButton2, {Qt::Key_Escape, Qt::Key_Space}, kAnswerNo},
      {kYesNo | kDefaultButton2, {Qt::Key_Tab, Qt::Key_Return}, kAnswerYes},
      {kYesNo, {Qt::Key_Tab, Qt::Key_Return}, kAnswerNo},
      {kYesNoCancel, {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return}, kAnswerCancel},
      {kYesNoCancel, {Qt::Key_Backtab, Qt::Key_Return}, kAnswerCancel},
      {kYesNoCancel, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Return}, kAnswerNo},
      {kYesNo | kDefaultButton2, {Qt::Key_Down, Qt::Key_Return}, kAnswerYes},
      {kYesNo, {Qt::Key_Up, Qt::Key_Return}, kAnswerNo},
      {kYesNo | kDefaultButton2, {Qt::Key_O}, kAnswerYes},
      {kYesNo, {Qt::Key_N}, kAnswerNo},
  };
  for (const Cas& c : cas) {
    // The keys typed before the box went: all of them, the last one closing
    // it (not the three-second fallback, which answers too).
    std::size_t tapees = 0;
    const BoiteVue v = montrerBoite("Question ?", c.style, [&](QWidget* vue) {
      for (int k : c.touches) {
        if (!vue->isVisible()) break;
        touche(vue, k);
        ++tapees;
      }
      if (vue->isVisible()) tapees = 0;
    });
    ASSERT_TRUE(v.vue) << c.style;
    EXPECT_EQ(v.reponse, c.reponse) << "style " << c.style << ", key " << c.touches[0];
    EXPECT_EQ(tapees, c.touches.size()) << "style " << c.style << ", key " << c.touches[0]
                                        << ": the box went with that many keys (0: still open after them)";
  }
}

TEST(MessageBoxPlan, StyleGivesButtonsAnswersIconAndDefault) {
  using Answers = std::vector<int>;
  struct Case {
    int style;
    std::vector<std::string> captions;
    Answers answers;
    BoxIcon icon;
    int defaultIndex;
    int escape;
  };
  const Case cases[] = {
      {kOkOnly, {"OK"}, {1}, BoxIcon::None, 0, 1},
      {kOkCancel | kQuestion, {"OK", "Annuler"}, {1, 2}, BoxIcon::Question, 0, 2},
      {kOkCancel | kDefaultButton2, {"OK", "Annuler"}, {1, 2}, BoxIcon::None, 1, 2},
      {kYesNoCancel | kExclamation, {"&Oui", "&Non", "Annuler"}, {6, 7, 2}, BoxIcon::Exclamation, 0, 2},
      {kYesNo | kCritical | kDefaultButton2, {"&Oui", "&Non"}, {6, 7}, BoxIcon::Critical, 1, 0},
      {kYesNo | kInformation, {"&Oui", "&Non"}, {6, 7}, BoxIcon::Information, 0, 0},
      {kOkOnly | kDefaultButton2, {"OK"}, {1}, BoxIcon::None, 0, 1},  // no second button: the first
  };
  for (const Case& c : cases) {
    const auto plan = planMessageBox(c.style);
    std::vector<std::string> captions;
    Answers answers;
    for (const auto& b : plan.buttons) {
      captions.push_back(b.caption);
      answers.push_back(b.answer);
    }
    EXPECT_EQ(captions, c.captions) << c.style;
    EXPECT_EQ(answers, c.answers) << c.style;
    EXPECT_EQ(plan.icon, c.icon) << c.style;
    EXPECT_EQ(plan.defaultIndex, c.defaultIndex) << c.style;
    EXPECT_EQ(plan.escapeAnswer, c.escape) << c.style;
  }
}

}  // namespace
}  // namespace uiqt_test
