package org.pexiro_test.lifecycle;

import java.util.HashSet;
import java.util.Set;

/**
 * Holds the game's thread at chosen dumps of a run's script, so a test acts at an exact point of
 * the script: the stand-in's stateJson, which a script's "dump" reads on the game's thread, passes
 * {@link #atDump} first (make_test_host.py writes it so). Dumps count from {@link #arm}; only
 * the game's thread ("pexiro-game", as GameActivity names it) counts, so a test may read the
 * stand-in's state itself.
 *
 * <p>A held game thread waits for {@link #release} at most a minute, then plays on (the test then
 * fails on its own checks rather than hanging).
 */
public final class DumpHooks {
    public static final String GAME_THREAD = "pexiro-game";
    private static final long HOLD_LIMIT_MS = 60_000;

    private static final Object lock = new Object();
    private static int seen = 0;
    private static final Set<Integer> armed = new HashSet<>();
    private static int holding = 0;  // the dump the game's thread is held at, 0 for none

    private DumpHooks() {}

    /** Counts dumps afresh; the game's thread will be held at each of `dumps` (1 is the first). */
    public static void arm(int... dumps) {
        synchronized (lock) {
            seen = 0;
            armed.clear();
            for (int dump : dumps) {
                armed.add(dump);
            }
            holding = 0;
        }
    }

    /** The game's thread, at the start of a dump. */
    public static void atDump() {
        if (!Thread.currentThread().getName().equals(GAME_THREAD)) {
            return;
        }
        synchronized (lock) {
            ++seen;
            if (!armed.remove(seen)) {
                return;
            }
            holding = seen;
            lock.notifyAll();
            final long end = System.currentTimeMillis() + HOLD_LIMIT_MS;
            while (holding == seen) {
                final long left = end - System.currentTimeMillis();
                if (left <= 0) {
                    System.out.println("DumpHooks: nobody released dump " + seen + "; playing on");
                    holding = 0;
                    break;
                }
                try {
                    lock.wait(left);
                } catch (InterruptedException e) {
                    Thread.currentThread().interrupt();
                    holding = 0;
                }
            }
        }
    }

    /** Waits until the game's thread is held at `dump`; false after `seconds`. */
    public static boolean awaitHeld(int dump, double seconds) throws InterruptedException {
        final long end = System.currentTimeMillis() + (long) (seconds * 1000);
        synchronized (lock) {
            while (holding != dump) {
                final long left = end - System.currentTimeMillis();
                if (left <= 0) {
                    return false;
                }
                lock.wait(left);
            }
            return true;
        }
    }

    /** Lets the held game thread go on with its dump. */
    public static void release() {
        synchronized (lock) {
            holding = 0;
            lock.notifyAll();
        }
    }

    /** Dumps the game's thread has made since the last arm. */
    public static int dumpsSeen() {
        synchronized (lock) {
            return seen;
        }
    }
}
