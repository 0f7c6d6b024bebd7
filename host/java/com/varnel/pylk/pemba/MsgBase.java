package com.varnel.pylk.pemba;

/** Base of the game-center message bodies. */
public abstract class MsgBase {
    /** The fields set, "name=value" joined by ";" (for checks). */
    public abstract String describe();
}
