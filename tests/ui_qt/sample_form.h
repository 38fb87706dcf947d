#pragma once
// A small form with one of most things, laid out on whole pixels (15 twips
// each) so that tests can aim at known places. Client area 314 x 215 pixels
// under a 3-pixel frame and a title bar.
#include <string>
#include <vector>

#include "platform/control.h"

namespace uiqt_test {

constexpr double T = 15.0;  // twips per pixel

struct SampleForm {
  SampleForm();

  platform::Form form{"frmEssai"};
  platform::Label& under;          // (200,10) 80x30, yellow, beneath `hidden`
  platform::CommandButton& ok;     // (10,10) 80x30 "OK"
  platform::Label& label;          // (10,50) 120x20 white, "Bonjour"
  platform::Frame& frame;          // (10,80) 150x80
  platform::OptionButton& opt1;    // frame + (10,20) 120x20, selected
  platform::OptionButton& opt2;    // frame + (10,45) 120x20
  platform::CommandButton& hidden; // (200,10) 80x30, invisible
  platform::CommandButton& off;    // (200,50) 80x30, disabled
  platform::TextBox& text;         // (200,90) 100x25, at most 5 characters
  std::vector<std::string> log;    // handlers that ran, in order
};

}  // namespace uiqt_test
