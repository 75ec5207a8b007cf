#pragma once
// The one argument a control, an animation event or a delayed call may hand to a handler.
// Scenes configure at most one per binding: nothing, an int, a scene object or a component
// (an animation component, usually). float, bool and text serve the services' callbacks.
#include <string>
#include <variant>

namespace fh {

class GameObject;
class Component;

using HandlerArg = std::variant<std::monostate, int, float, bool, std::string, GameObject*, Component*>;

// The argument as text, for logs and the scene inspector ("", "3", the object's path, ...).
std::string DescribeArg(const HandlerArg& arg);

}  // namespace fh
