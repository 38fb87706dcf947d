#pragma once
// The length field of the code editors. Its change runs the editor's
// length-change steps: at once on a write from code (the load's, the plus
// and minus pictures'), and for typed text only when that text is a whole
// number the pictures can reach; other typed text changes nothing, and the
// field shows the current length again when it loses the focus.
#include <functional>

#include "platform/control.h"

namespace codes {

class ChampLongueur {
 public:
  ChampLongueur(platform::TextBox& champ, int maximum, std::function<void()> changement,
                std::function<int()> longueurCourante);
  ChampLongueur(const ChampLongueur&) = delete;
  ChampLongueur& operator=(const ChampLongueur&) = delete;

  // A write from code: the change steps run when the text changes.
  void ecrire(int valeur);
  // The number the field shows; the current length while it shows typed
  // text that was not taken.
  int valeur() const;
  // The field's text as a whole number (the change steps take it).
  int texteEntier() const;
  // The plus and minus pictures: one more while below the maximum, one less
  // while above 1.
  void plus();
  void moins();

 private:
  void Change();
  void LostFocus();
  platform::TextBox& champ_;
  int maximum_;
  std::function<void()> changement_;
  std::function<int()> longueurCourante_;
  bool ecritureCode_ = false;
  bool retablissement_ = false;
};

}  // namespace codes
