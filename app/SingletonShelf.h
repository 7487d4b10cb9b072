#pragma once
// The game's singletons, put aside while a second scene (a replay watched
// from the result screen) records its own in them, and put back after, so the
// paused match finds its own again.
#include <memory>

namespace zk {

class SingletonShelf {
 public:
  SingletonShelf();  // takes every singleton as it is now and leaves none
  ~SingletonShelf();
  SingletonShelf(const SingletonShelf&) = delete;
  SingletonShelf& operator=(const SingletonShelf&) = delete;
  // Puts them back (also done at destruction).
  void Restore();
  // Leaves none, as in a fresh start: before a scene is built where another was.
  static void Clear();

 private:
  struct Kept;
  std::unique_ptr<Kept> kept_;
};

}  // namespace zk
