// SPDX-License-Identifier: GPL-3.0-or-later
// The one way a rule meets chance: it takes a Draw and asks it for whole
// draws INT(RND × n) and fractions RND. The game hands in its one seeded
// source (Game::rng converts to a Draw); a test hands in the values it
// chooses, so a rule replays without hunting for seeds.
#pragma once

#include <concepts>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "game/shell/random.h"

namespace zav {

class Draw {
 public:
  using Wholes = std::function<int(int n)>;  // 0 .. n - 1
  using Fractions = std::function<double()>;  // [0, 1)

  // The game's source of chance.
  Draw(Random& rng) : rng_(&rng) {}  // NOLINT(google-explicit-constructor): the game's source is a Draw
  // Chosen values: whole draws from `wholes`, fractions from `fractions`.
  Draw(Wholes wholes, Fractions fractions) : wholes_(std::move(wholes)), fractions_(std::move(fractions)) {}
  // Chosen whole draws only, or chosen fractions only.
  template <typename F>
    requires(!std::same_as<std::remove_cvref_t<F>, Draw> && std::is_invocable_r_v<int, F&, int>)
  Draw(F wholes) : wholes_(std::move(wholes)) {}  // NOLINT(google-explicit-constructor)
  template <typename F>
    requires(!std::same_as<std::remove_cvref_t<F>, Draw> && !std::is_invocable_v<F&, int> &&
             std::is_invocable_r_v<double, F&>)
  Draw(F fractions) : fractions_(std::move(fractions)) {}  // NOLINT(google-explicit-constructor)

  // INT(RND × n): 0 .. n - 1 with equal chances.
  int operator()(int n) const {
    if (rng_) return rng_->below(n);
    if (!wholes_) throw std::logic_error("a whole draw from chosen fractions only");
    return wholes_(n);
  }
  // RND: a fraction in [0, 1).
  double fraction() const {
    if (rng_) return rng_->next();
    if (!fractions_) throw std::logic_error("a fraction from chosen whole draws only");
    return fractions_();
  }

 private:
  Random* rng_ = nullptr;
  Wholes wholes_;
  Fractions fractions_;
};

}  // namespace zav
