#pragma once
// The leader's crown on one snake. Taking or losing it on the player's snake
// opens or closes a period of the player's time on top.
namespace zk {

class Snake;

// Shows or hides the snake's crown object; a snake without one is skipped.
void SetCrown(Snake& snake, bool shouldShow);

}  // namespace zk
