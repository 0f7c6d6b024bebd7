package com.varnel.pylk.pemba;

/** Base of the game-center message buttons. */
public abstract class BtnBase {
    /** The fields set, "name=value" joined by ";" (for checks). */
    public abstract String describe();
}
