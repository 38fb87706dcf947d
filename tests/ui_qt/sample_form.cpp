/*
 * Builds the form that the drawing tests share: adds the controls through the form, gives them
 * fixed places and colours, then makes their handlers and the form's own write to `log`. The
 * handlers hold a pointer to this object, so it must stay where it was built.
 */
#include "sample_form.h"

namespace uiqt_test {

using namespace platform;

SampleForm::SampleForm()
    : under(form.add<Label>("lblDessous")),
      ok(form.add<CommandButton>("cmdOk")),
      label(form.add<Label>("lblTexte")),
      frame(form.add<Frame>("fraChoix")),
      opt1(form.add<OptionButton>(&frame, "optUn")),
      opt2(form.add<OptionButton>(&frame, "optDeux")),
      hidden(form.add<CommandButton>("cmdCache")),
      off(form.add<CommandButton>("cmdInactif")),
      text(form.add<TextBox>("txtCode")) {
  form.setBorderStyle(kBorderFixedSingle);
  form.setCaption("Essai");
  form.move(0, 0, 320 * T, 240 * T);
  form.addBand({0, 99 * T, 320 * T, rgb(0, 0, 200)});
  form.addBand({100 * T, 199 * T, 320 * T, rgb(0, 150, 0)});
  under.move(200 * T, 10 * T, 80 * T, 30 * T);
  under.setBackColor(rgb(255, 255, 0));
  ok.move(10 * T, 10 * T, 80 * T, 30 * T);
  ok.setCaption("OK");
  label.move(10 * T, 50 * T, 120 * T, 20 * T);
  label.setBackColor(rgb(255, 255, 255));
  label.setCaption("Bonjour");
  frame.move(10 * T, 80 * T, 150 * T, 80 * T);
  frame.setCaption("Choix");
  // Relative to the frame at (10, 80), so the option appears at (20, 100).
  opt1.move(10 * T, 20 * T, 120 * T, 20 * T);
  opt1.setCaption("Un");
  opt2.move(10 * T, 45 * T, 120 * T, 20 * T);
  opt2.setCaption("Deux");
  hidden.move(200 * T, 10 * T, 80 * T, 30 * T);
  hidden.setCaption("Cache");
  hidden.setVisible(false);
  off.move(200 * T, 50 * T, 80 * T, 30 * T);
  off.setCaption("Inactif");
  off.setEnabled(false);
  text.move(200 * T, 90 * T, 100 * T, 25 * T);
  text.setMaxLength(5);

  // Done before the handlers are attached, so whatever this raises stays out of the log.
  opt1.setValue(true);
  auto note = [this](Control& c) {
    // The name is copied into each handler and starts its entries, as in "cmdOk.click"; mouse
    // positions are cut to whole numbers.
    const std::string n = c.name();
    c.onMouseDown = [this, n](int b, int, double x, double y) {
      log.push_back(n + ".down " + std::to_string(b) + " " + std::to_string(int(x)) + "," + std::to_string(int(y)));
    };
    c.onMouseUp = [this, n](int b, int, double, double) { log.push_back(n + ".up " + std::to_string(b)); };
    c.onClick = [this, n] { log.push_back(n + ".click"); };
    c.onDblClick = [this, n] { log.push_back(n + ".dblclick"); };
  };
  for (Control* c : form.allControls()) note(*c);
  note(form);
  form.onCloseRequest = [this] { log.push_back("close"); };
}

}  // namespace uiqt_test
