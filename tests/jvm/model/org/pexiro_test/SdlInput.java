package org.pexiro_test;

/**
 * The back key, taps and a lost GL context on the game's window through SDL's event queue
 * (libpexiro_test_sdl_input.so).
 */
public final class SdlInput {
    static {
        System.loadLibrary("pexiro_test_sdl_input");
    }

    private SdlInput() {}

    private static native boolean backKey(boolean down);

    private static native boolean finger(boolean down, float x, float y);

    /** The GL context lost for good, as a phone that resumed without it: SDL's device reset. */
    public static native boolean deviceReset();

    /** The back key pressed and released. */
    public static boolean back() throws InterruptedException {
        final boolean down = backKey(true);
        Thread.sleep(50);
        return down && backKey(false);
    }

    /** A tap at design coordinates (origin bottom-left) of a 640 x 1136 design. */
    public static boolean tap(float designX, float designY) throws InterruptedException {
        final float x = designX / 640f;
        final float y = 1f - designY / 1136f;
        final boolean down = finger(true, x, y);
        Thread.sleep(100);  // a few frames, as a finger takes
        return down && finger(false, x, y);
    }
}
