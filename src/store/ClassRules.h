#pragma once

#include <string>

namespace kw::store {

class ClassNumberCheck;
class ClassParamsRebuild;
class View;
struct RuleContext;

// The record rules of the class table (view Klassen; the delete check also on Klass): the class
// number is checked before a store, a new class gets its bookkeeping texts, the class parameters
// follow every store, delete and cancel, and a class that still has entries cannot be deleted.
class ClassRules {
public:
    ClassRules(RuleContext& context, ClassNumberCheck& check, ClassParamsRebuild& rebuild);

    bool beforeEdit(View& klassen);
    bool beforeInsert(View& klassen);
    bool beforePost(View& klassen);
    void afterPost(View& klassen);
    bool beforeDelete(View& klassen);
    void afterDelete(View& klassen);
    void afterCancel(View& klassen);

    static std::string deleteRefusedMessage();

private:
    std::string classNumberText(View& klassen) const;
    bool classNumberPending(View& klassen) const;

    RuleContext& context_;
    ClassNumberCheck& check_;
    ClassParamsRebuild& rebuild_;
    int deletedNumber_ = 0;
};

} // namespace kw::store
