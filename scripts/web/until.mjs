// Polls `test` until it gives something truthy or the time is up; returns its last answer.
export async function until(test, timeoutMs, sleep) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await test();
    if (value || Date.now() >= end) return value;
    await sleep(50);
  }
}
