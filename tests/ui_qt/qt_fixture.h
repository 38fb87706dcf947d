#pragma once
// A Qt runtime for each test: the QApplication (offscreen), a runtime on the
// system clock with a QtDriver, and the errors its handlers raised.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <exception>
#include <string>
#include <vector>

#include "platform/control.h"
#include "platform/runtime.h"
#include "ui_qt/form_painter.h"
#include "ui_qt/form_window.h"
#include "ui_qt/qt_driver.h"

namespace uiqt_test {

QApplication& application();

class QtTest : public ::testing::Test {
 protected:
  QtTest();
  ~QtTest() override;

  ui_qt::QtDriver& driver() { return *ui_qt::qtDriver(); }
  // Lets Qt's loop and the model's sources run for a while.
  void pump(int ms);

  std::vector<std::string> errors;
};

// The colour of a pixel as the model writes it.
platform::Color pixel(const QImage& img, int x, int y);

}  // namespace uiqt_test
