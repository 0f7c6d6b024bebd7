// The server list and the resource package list.
// Cases: ServerLists.LaterDuplicateIdWins, ServerLists.CheckServerCopiesListedRecord,
// ServerLists.NullListEmpties, PackageLists.SortedAndPickedByVersion,
// PackageLists.LatestVersionKeptWhenAbsent, PackageLists.ElementsOfOtherKindsGiveDefaults.
#include <gtest/gtest.h>

#include "data/model/ResUpdateData.h"
#include "data/model/ResUpdateDataMgr.h"
#include "data/model/ServerData.h"
#include "data/model/Servers.h"
#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/String.h"
#include "network/JsonUtil.h"

namespace {

// Text that yields something other than an array gives null, which Servers::parse() takes as an
// empty list. A mistyped literal therefore shows up as a wrong count, not as a parse error.
engine::Array* jsonArray(const char* text) { return dynamic_cast<engine::Array*>(JsonUtil::getCCObjectFromString(text)); }

// One fixture under two aliases, so the tests report as two suites while sharing the clean-up of
// the autorelease pool.
class ListsTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }
};
using ServerLists = ListsTest;
using PackageLists = ListsTest;

// Both records have id 3, once as a string and once as a number. They must count as the same
// server, leaving one record with all the fields of the second.
TEST_F(ServerLists, LaterDuplicateIdWins) {
  Servers servers;
  servers.parse(jsonArray(R"([{"serverId":"3","serverName":"a","ip":"h1","port":"1","isRecommend":"1"},
                              {"serverId":3,"serverName":"b","ip":"h2","port":2,"isRecommend":0}])"));
  ASSERT_EQ(servers.getServers()->count(), 1u);
  ServerData* s = servers.getServerById(3);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getServerName(), "b");
  EXPECT_EQ(s->getServerAddr(), "h2");
  EXPECT_EQ(s->getServerPort(), 2);
  // Follows the second record's isRecommend of 0; the first record had 1.
  EXPECT_EQ(s->getStatusString(), "爆满");
  EXPECT_EQ(servers.getServerById(4), nullptr);
}

// checkServer() looks the record up by its id and overwrites name, address, port and state from
// the list. Id 6 is not listed, so that record must keep its name.
TEST_F(ServerLists, CheckServerCopiesListedRecord) {
  Servers servers;
  servers.parse(jsonArray(R"([{"serverId":5,"serverName":"五区","ip":"10.0.0.5","port":3015,"isRecommend":1}])"));
  ServerData* mine = ServerData::create();
  mine->setServerId(5);
  mine->setServerName("stale");
  servers.checkServer(mine);
  EXPECT_EQ(mine->getServerName(), "五区");
  EXPECT_EQ(mine->getServerAddr(), "10.0.0.5");
  EXPECT_EQ(mine->getServerPort(), 3015);
  EXPECT_EQ(mine->getServerState(), 1);
  ServerData* unknown = ServerData::create();
  unknown->setServerId(6);
  unknown->setServerName("kept");
  servers.checkServer(unknown);
  EXPECT_EQ(unknown->getServerName(), "kept");
  // Has nothing to compare: the call passes by returning.
  servers.checkServer(nullptr);
}

TEST_F(ServerLists, NullListEmpties) {
  Servers servers;
  // Puts one record in, so that the zero count below shows the null list removing it.
  servers.parse(jsonArray(R"([{"serverId":1}])"));
  servers.parse(nullptr);
  EXPECT_EQ(servers.getServers()->count(), 0u);
}

// The versions arrive as 103, 101, 102, partly as strings and partly as numbers, and must be
// sorted by value.
TEST_F(PackageLists, SortedAndPickedByVersion) {
  ResUpdateDataMgr mgr;
  mgr.parse(jsonArray(R"([{"version":"103","filename":"c"},{"version":"101","filename":"a","md5":"m","url":"u"},
                          {"version":102,"filename":"b"}])"),
            nullptr);
  ASSERT_EQ(mgr.getLists()->count(), 3u);
  EXPECT_EQ(static_cast<ResUpdateData*>(mgr.getLists()->objectAtIndex(0))->getVersion(), 101);
  EXPECT_EQ(static_cast<ResUpdateData*>(mgr.getLists()->objectAtIndex(2))->getVersion(), 103);
  ResUpdateData* next = mgr.getData(100);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->getFilename(), "a");
  EXPECT_EQ(next->getMD5(), "m");
  EXPECT_EQ(next->getUrl(), "u");
  // From 101 the next higher version is 102, so packages are handed out one step at a time, not
  // straight to the newest.
  EXPECT_EQ(mgr.getData(101)->getFilename(), "b");
  EXPECT_EQ(mgr.getData(103), nullptr);
}

TEST_F(PackageLists, LatestVersionKeptWhenAbsent) {
  ResUpdateDataMgr mgr;
  EXPECT_EQ(mgr.getLatestClientVersion(), "0.0.0.0");
  std::string latest = "1.0.2.0";
  mgr.parse(nullptr, &latest);
  mgr.parse(jsonArray("[]"), nullptr);
  EXPECT_EQ(mgr.getLatestClientVersion(), "1.0.2.0");
  mgr.reset();
  EXPECT_EQ(mgr.getLatestClientVersion(), "0.0.0.0");
  EXPECT_EQ(mgr.getLists()->count(), 0u);
}

// Elements that are not objects, and a version that is not a number, must read as version 0 with
// an empty URL. The loop leaves open how many entries are kept.
TEST_F(PackageLists, ElementsOfOtherKindsGiveDefaults) {
  ResUpdateDataMgr mgr;
  mgr.parse(jsonArray(R"([7, "x", null, {"version":"oops"}])"), nullptr);
  for (engine::Ref* p : *mgr.getLists()) {
    auto* data = static_cast<ResUpdateData*>(p);
    EXPECT_EQ(data->getVersion(), 0);
    EXPECT_EQ(data->getUrl(), "");
  }
  // Version 0 is not above 0, so such entries are not offered as an update.
  EXPECT_EQ(mgr.getData(0), nullptr);
}

}  // namespace
