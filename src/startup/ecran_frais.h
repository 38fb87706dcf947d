#pragma once
// A screen loaded afresh for each showing: closing unloads it, and the next
// use builds it again from its design state.
#include <functional>
#include <memory>
#include <vector>

namespace startup {

// What drops every screen held so far (tests start each case afresh).
std::vector<std::function<void()>>& oublisEcrans();

template <class F>
class EcranFrais {
 public:
  EcranFrais() { oublisEcrans().push_back([this] { oublier(); }); }
  EcranFrais(const EcranFrais&) = delete;
  EcranFrais& operator=(const EcranFrais&) = delete;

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
