#include "ui_qt/message_box.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/runtime.h"

namespace ui_qt {

using namespace platform;

BoxPlan planMessageBox(int style) {
  BoxPlan plan;
  const BoxButton ok{"OK", kAnswerOk}, cancel{"Annuler", kAnswerCancel}, yes{"&Oui", kAnswerYes},
      no{"&Non", kAnswerNo};
  switch (style & 0x0F) {
    case kOkCancel:
      plan.buttons = {ok, cancel};
      plan.escapeAnswer = kAnswerCancel;
      break;
    case kYesNoCancel:
      plan.buttons = {yes, no, cancel};
      plan.escapeAnswer = kAnswerCancel;
      break;
    case kYesNo:
      plan.buttons = {yes, no};
      plan.escapeAnswer = 0;
      break;
    default:
      plan.buttons = {ok};
      plan.escapeAnswer = kAnswerOk;
      break;
  }
  switch (style & 0x70) {
    case kCritical: plan.icon = BoxIcon::Critical; break;
    case kQuestion: plan.icon = BoxIcon::Question; break;
    case kExclamation: plan.icon = BoxIcon::Exclamation; break;
    case kInformation: plan.icon = BoxIcon::Information; break;
    default: plan.icon = BoxIcon::None; break;
  }
  const int wanted = (style & 0x300) >> 8;  // 0 first, 1 second, 2 third
  plan.defaultIndex = wanted < static_cast<int>(plan.buttons.size()) ? wanted : 0;
  return plan;
}

int showMessageBox(const std::string& text, int style, const std::string& title, QWidget* parent) {
  const BoxPlan plan = planMessageBox(style);
  QMessageBox box(parent);
  box.setWindowTitle(QString::fromStdString(title.empty() ? std::string(kProgramName) : title));
  QString body = QString::fromStdString(text);
  // A carriage return alone breaks the line, as CR LF does.
  body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  body.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  box.setText(body);
  box.setTextFormat(Qt::PlainText);
  switch (plan.icon) {
    case BoxIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case BoxIcon::Question: box.setIcon(QMessageBox::Question); break;
    case BoxIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case BoxIcon::Information: box.setIcon(QMessageBox::Information); break;
    case BoxIcon::None: break;
  }
  std::vector<QPushButton*> buttons;
  QPushButton* escape = nullptr;
  for (const BoxButton& b : plan.buttons) {
    // one role for all: the box keeps them in the order added
    QPushButton* pb = box.addButton(QString::fromStdString(b.caption), QMessageBox::ActionRole);
    buttons.push_back(pb);
    if (b.answer == plan.escapeAnswer) escape = pb;
  }
  box.setDefaultButton(buttons[static_cast<std::size_t>(plan.defaultIndex)]);
  if (escape) box.setEscapeButton(escape);
  for (;;) {
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (std::size_t i = 0; i < buttons.size(); ++i)
      if (clicked == buttons[i]) return plan.buttons[i].answer;
    if (plan.escapeAnswer != 0) return plan.escapeAnswer;
    // Yes/No boxes have no way out but their buttons, unless the program ends
    if (QCoreApplication::closingDown() || (hasRuntime() && rt().quitRequested())) return plan.buttons.back().answer;
  }
}

}  // namespace ui_qt
