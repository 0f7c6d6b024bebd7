package com.varnel.pylk.api;

import java.util.Vector;

/** The answer to a profile or nearby-people query. */
public class RelationRet {
    public int flag;
    public String desc;
    public Vector<PersonInfo> persons = new Vector<>();
}
