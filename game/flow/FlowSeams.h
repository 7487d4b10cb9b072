#pragma once
// The review dialog's rating link lives with the interface prompts, which come
// later; until then the call compiles to nothing.
#if __has_include("game/menus/RateManager.h")
#include "game/menus/RateManager.h"
#define ZK_HAS_RATE_MANAGER 1
#endif

namespace zk::seam {

namespace detail {
template <typename R>
void RateGame() {
  if constexpr (requires { R::instance.get()->rateGame(); }) {
    if (auto* r = R::instance.get()) r->rateGame();
  }
}
}  // namespace detail

// Opens the store page for a rating.
inline void RateGame() {
#ifdef ZK_HAS_RATE_MANAGER
  detail::RateGame<RateManager>();
#endif
}

}  // namespace zk::seam
