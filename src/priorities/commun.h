#pragma once
// What the priority, flip-flop and table-limit screens share: their
// pictures, the feeders in use, and the step of their animations.
#include <string>

#include "platform/control.h"

namespace priorities {

// A picture under the program's directory (`relatif` begins with "\"), or
// none when it cannot be loaded: the screen goes on without it.
platform::Picture ImageProgramme(const std::string& relatif);
// A picture of the picture folder RepImages, likewise.
platform::Picture ImageRepertoire(const std::string& nom);

// Feeding mode of feeder n (1 to 7); a feeder is in use when it is above 0.
int Mode(int n);
bool EnService(int n);

// The animations move their pictures by this much at each tick of their
// 80 ms timer.
constexpr double kPas = 100;
constexpr int kIntervalleAnimation = 80;

// Brings the pictures to the front in the order given: the last one lies on top.
void Empiler(std::initializer_list<platform::Control*> dessousVersDessus);

// A message label shown while the pointer is over a feeder's picture.
void PreparerEtiquette(platform::Label& l, double gauche, double haut);

}  // namespace priorities
