package org.pexiro_test.lifecycle;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * Every host method call of the lifecycle tests' host class, in the order the calls came, with
 * the thread that made it and that thread's context class loader. The host class's methods call
 * {@link #call} first thing (make_test_host.py writes them so).
 */
public final class HostLog {
    /** One host method call. */
    public static final class Call {
        public final long index;
        public final String name;
        public final List<Object> args;
        public final String thread;
        public final ClassLoader contextLoader;

        Call(long index, String name, Object[] args) {
            this.index = index;
            this.name = name;
            this.args = Arrays.asList(args);
            this.thread = Thread.currentThread().getName();
            this.contextLoader = Thread.currentThread().getContextClassLoader();
        }

        @Override
        public String toString() {
            return name + args + " on " + thread;
        }
    }

    private static final List<Call> calls = new ArrayList<>();

    private HostLog() {}

    public static void call(String name, Object... args) {
        synchronized (calls) {
            calls.add(new Call(calls.size(), name, args));
        }
    }

    /** Every call so far. */
    public static List<Call> calls() {
        synchronized (calls) {
            return new ArrayList<>(calls);
        }
    }

    /** The calls from index `from` on. */
    public static List<Call> since(int from) {
        synchronized (calls) {
            return new ArrayList<>(calls.subList(Math.min(from, calls.size()), calls.size()));
        }
    }

    public static int size() {
        synchronized (calls) {
            return calls.size();
        }
    }

    public static long count(List<Call> of, String name) {
        return of.stream().filter(c -> c.name.equals(name)).count();
    }
}
