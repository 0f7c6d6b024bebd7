package com.varnel.gbrn.dovek;

import java.util.ArrayList;
import java.util.List;

/**
 * The application's item-batch and payment class, played on a desktop: it
 * only keeps a journal of the calls it got, for tests and the host's log.
 */
public final class CombineManager {
    private static final List<String> JOURNAL = new ArrayList<>();

    private CombineManager() {}

    public static synchronized void addItems(String first, String second, String third, int count, int kind) {
        JOURNAL.add("addItems " + first + " " + second + " " + third + " " + count + " " + kind);
    }

    public static synchronized void pay(int amount) {
        JOURNAL.add("pay " + amount);
    }

    /** Every call since the last take, one line each; the journal starts empty again. */
    public static synchronized String[] takeJournal() {
        String[] out = JOURNAL.toArray(new String[0]);
        JOURNAL.clear();
        return out;
    }
}
