package org.pexiro_test;

/** Taps on the game's window through SDL's event queue (libpexiro_test_touch.so). */
public final class TouchInput {
    static {
        System.loadLibrary("pexiro_test_touch");
    }

    private TouchInput() {}

    private static native boolean finger(boolean down, float x, float y);

    /** A tap at design coordinates (origin bottom-left) of a 640 x 1136 design. */
    public static boolean tap(float designX, float designY) throws InterruptedException {
        final float x = designX / 640f;
        final float y = 1f - designY / 1136f;
        final boolean down = finger(true, x, y);
        Thread.sleep(100);  // a few frames, as a finger takes
        return down && finger(false, x, y);
    }
}
