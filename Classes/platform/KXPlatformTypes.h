// The publisher SDK's records and enumerations as the native side sees them:
// texts in UTF-8 (a Java null reads as ""), enumerations as the integers the
// Java enum classes map with getEnum.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The numbers are the contract with the Java enums, so changing one makes Java pick a different
// constant. Records hold the platform as a plain int, which can also carry a value not listed
// here.
enum _ePlatform { ePlatform_None = 0, ePlatform_Pemba = 1, ePlatform_Lumo = 2 };
enum _ePembaScene { PembaScene_Session = 0, PembaScene_Timeline = 1 };
// Starts at 1, so unlike for Pemba, 0 is not a Lumo scene.
enum _eLumoScene { LumoScene_Feed = 1, LumoScene_Chat = 2 };
enum _eMSG_NOTICETYPE { eMSG_NOTICETYPE_ALERT = 0, eMSG_NOTICETYPE_SCROLL = 1, eMSG_NOTICETYPE_ALL = 2 };
enum _ApiName { Lumo_Api_Share = 0, Lumo_Api_Group = 1, Lumo_Api_GameFriend = 2 };

struct TokenRet {
  int type = 0;
  std::string value;
  int64_t expiration = 0;
};

struct loginRet_ {
  // Starts at -1 where the other records' flags start at 0, so a default login record doesn't look
  // like one whose flag was read as 0.
  int flag = -1;
  std::string desc;
  int platform = 0;
  std::string open_id;
  std::vector<TokenRet> token;
  std::string user_id;
  std::string pf;
  std::string pf_key;
};

// Used in both directions: read from Java in a wake-up's extInfo and sent to Java as event
// parameters. Held in vectors, pairs keep their order and a key may occur twice.
struct KVPair {
  std::string key;
  std::string value;
};

struct WakeupRet {
  int flag = 0;
  int platform = 0;
  std::string media_tag_name;
  std::string open_id;
  std::string desc;
  std::string lang;
  std::string country;
  std::string messageExt;
  std::vector<KVPair> extInfo;
};

struct ShareRet {
  int platform = 0;
  int flag = 0;
  std::string desc;
  // A single text here, while the wake-up's field of the same name is a list of pairs.
  std::string extInfo;
};

struct PersonInfo {
  std::string nickName;
  std::string openId;
  std::string gender;
  std::string pictureSmall;
  std::string pictureMiddle;
  std::string pictureLarge;
  std::string province;
  std::string city;
  bool isFriend = false;
  float distance = 0.0f;
  std::string lang;
  std::string country;
  std::string gpsCity;  // no callback fills it
};

struct RelationRet {
  int flag = 0;
  std::string desc;
  std::vector<PersonInfo> persons;
  std::string extInfo;  // no callback fills it
};

struct PicInfo {
  int screenDir = 0;
  std::string picUrl;
  std::string picHash;
};

struct NoticeInfo {
  std::string noticeId;
  std::string openId;
  std::string noticeUrl;
  int noticeType = 0;
  std::string noticeScene;
  std::string noticeStartTime;
  std::string noticeEndTime;
  int contentType = 0;
  std::string contentWebUrl;
  // May be empty; each picture carries its own screenDir.
  std::vector<PicInfo> pics;
  std::string noticeTitle;
  std::string noticeContent;
};
