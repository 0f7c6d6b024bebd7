#include "data/model/Servers.h"

#include "engine/Dictionary.h"

Servers::Servers() : m_servers(engine::Dictionary::create()) { m_servers->retain(); }

Servers::~Servers() { engine::safeRelease(m_servers); }

void Servers::reset() { m_servers->removeAllObjects(); }
