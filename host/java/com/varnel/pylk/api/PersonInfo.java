package com.varnel.pylk.api;

/** A messenger profile: the player's own or a friend's. */
public class PersonInfo {
    public String nickName;
    public String openId;
    public String gender;
    public String pictureSmall;
    public String pictureMiddle;
    public String pictureLarge;
    public String province;
    public String city;
    public boolean isFriend;
    public float distance;
    public String lang;
    public String country;
}
