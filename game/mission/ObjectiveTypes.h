#pragma once
// Kinds of objective. Only Kill objectives are counted by the tracker; the other two are completed
// by the scene calling ObjectiveHandler::Progressed.
enum class ObjectiveTypes : int { Secure = 0, Kill = 1, Rescue = 2 };
