package com.varnel.pylk.pemba;

/** A text-only message body. */
public class MsgText extends MsgBase {

    @Override
    public String describe() {
        return "MsgText";
    }
}
