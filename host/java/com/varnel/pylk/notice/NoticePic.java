package com.varnel.pylk.notice;

/** One picture of a notice. */
public class NoticePic {
    public ePYLK_SCREENDIR mScreenDir;
    public String mPicUrl;
    public String mPicHash;
}
