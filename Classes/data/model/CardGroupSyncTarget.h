// CardGroupSyncTarget: where the collection sends its card-group saves. The
// network manager installs itself here; its request methods answer the
// request id or -1.
#pragma once

class CardGroupSyncTarget {
 public:
  virtual ~CardGroupSyncTarget() = default;
  virtual int requestSaveUsingCardGroup(int groupId) = 0;
  virtual int requestSaveCardGroup(int groupId) = 0;
};
