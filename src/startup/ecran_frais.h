#pragma once
// A screen loaded afresh for each showing: closing unloads it, and the next
// use builds it again from its design state.
#include <memory>

namespace startup {

template <class F>
class EcranFrais {
 public:
  F& get() {
    if (!f_ || (!f_->loaded() && !f_->isShown())) f_ = std::make_unique<F>();
    return *f_;
  }
  // Held now, whatever its state (null when none).
  F* actuel() const { return f_.get(); }
  void oublier() { f_.reset(); }

 private:
  std::unique_ptr<F> f_;
};

}  // namespace startup
