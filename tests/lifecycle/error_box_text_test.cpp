// The fixed text of the fatal error box.
#include <gtest/gtest.h>

#include "lifecycle/fatal_report.h"
#include "runtime/runtime_error.h"

namespace taliro::lifecycle {
namespace {

// The number decides whether there is a code paragraph: 0 leaves it out, while 4 and -3 are both
// printed, the minus sign included. Paragraphs are parted by an empty line with Windows line ends.
TEST(ErrorBoxText, LinesDependOnNumberAndMessage) {
  struct Row {
    std::string message;
    int number;
    std::string expected;
  };
  const Row rows[] = {
      {"分配 1048576 字节内存失败!", 0, "运行时出错!\r\n\r\n错误信息：分配 1048576 字节内存失败!\r\n"},
      {runtime::runtimeErrorMessage(1), 1,
       "运行时出错!\r\n\r\n错误代码：1\r\n\r\n错误信息：数组成员引用下标超出定义范围\r\n"},
      {runtime::runtimeErrorMessage(6), 6,
       "运行时出错!\r\n\r\n错误代码：6\r\n\r\n错误信息：调用DLL命令后发现堆栈错误\r\n"},
      {"", 4, "运行时出错!\r\n\r\n错误代码：4\r\n\r\n"},
      {"", -3, "运行时出错!\r\n\r\n错误代码：-3\r\n\r\n"},
  };
  for (const Row& row : rows) EXPECT_EQ(errorBoxText(row.message, row.number), row.expected) << row.number;
}

// The expected texts are written out in full, so a change in wording, quotation marks or the order
// of library and export shows up here.
TEST(ErrorBoxText, MessagesWithPlaceholders) {
  EXPECT_EQ(runtime::allocationFailureMessage(1048576), "分配 1048576 字节内存失败!");
  EXPECT_EQ(runtime::exportMissingMessage("libc.so.6", "malloc_trim"),
            "无法找到指定DLL库文件“libc.so.6”中的输出命令“malloc_trim”");
  EXPECT_EQ(runtime::exportMissingAnywhereMessage("madvise"), "无法找到指定DLL库文件中的输出命令“madvise”");
}

}  // namespace
}  // namespace taliro::lifecycle
