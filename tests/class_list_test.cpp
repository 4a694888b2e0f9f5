/*
 * Checks the class list built by the library's load-time set-up, and that AddClassNode puts each
 * newly linked node at the head.
 */
#include "service/class_list.h"

#include <gtest/gtest.h>

#include "frame/startup_service.h"
#include "service/rubydata.h"

namespace {

// The library's static set-up has run before main.
TEST(ClassList, AfterLoadingReadsRubydataThenStartShut) {
    const ClassNode* head = ClassNodeList;
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->classID, kRubydataClassID);
    EXPECT_EQ(head->createProc, &CreateRubydata);
    ASSERT_NE(head->nextNode, nullptr);
    const ClassNode* second = head->nextNode;
    EXPECT_EQ(second->classID, kStartShutClassID);
    EXPECT_EQ(second->createProc, &CreateStartShut);
    EXPECT_EQ(second->destroyProc, &DestroyStartShut);
    EXPECT_EQ(second->sizeProc, &StartShutSize);
    // The StartShut node is expected to carry no aux procedure, while the Rubydata node links
    // RubydataAuxProc.
    EXPECT_EQ(second->auxProc, nullptr);
    EXPECT_EQ(second->value1, 0u);
    EXPECT_EQ(second->value2, 0u);
    EXPECT_EQ(second->nextNode, nullptr);
}

TEST(ClassList, NodeLinkedLaterStandsFirst) {
    // The load-time list is set aside so both nodes land on an empty list. It is put back at the
    // end because older and newer are locals that go out of scope.
    ClassNode* saved = ClassNodeList;
    ClassNodeList = nullptr;
    ClassNode older{}, newer{};
    AddClassNode(older, 1, nullptr, nullptr, nullptr, nullptr, 7, 8);
    AddClassNode(newer, 2, nullptr, nullptr, nullptr, nullptr, 0, 0);
    EXPECT_EQ(ClassNodeList, &newer);
    EXPECT_EQ(newer.nextNode, &older);
    EXPECT_EQ(older.nextNode, nullptr);
    // The values passed for older are stored as given, apart from the zeros given to newer.
    EXPECT_EQ(older.value1, 7u);
    EXPECT_EQ(older.value2, 8u);
    ClassNodeList = saved;
}

}  // namespace
