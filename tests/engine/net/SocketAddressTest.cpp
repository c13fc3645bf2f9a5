// Dotted-address parsing and the address's wire and text forms.
#include "engine/net/SocketAddress.h"

#include <gtest/gtest.h>

#include "engine/net/PacketBuffer.h"
#include "runtime/String.h"

namespace {

TEST(SocketAddressTest, ParsesOnlyFourDecimalRunsOfAtMost255) {
  const struct {
    const char16_t* text;
    uint32_t address;
  } cases[] = {
      {u"10.0.0.1", 0x0A000001},
      {u"192.168.1.20", 0xC0A80114},
      {u"255.255.255.255", 0xFFFFFFFF},
      {u"001.02.3.4", 0x01020304},
      {u"10.0.0", 0},         // two dots
      {u"10..0.1", 0},        // an empty run
      {u"10.0.x.1", 0},       // a letter
      {u"10.0.0.1.5", 0},     // the fourth run holds a dot
      {u".1.2.3", 0},
      {u"1.2.3.", 0},
      {u"", 0},
      {u"1.2.3.4 ", 0},
      {u"-1.2.3.4", 0},
      // A run above 255 would spill into the byte before it and name another host.
      {u"10.0.1.256", 0},
      {u"1.300.0.0", 0},
      {u"1.2.3.99999999999", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<uint32_t>(ovix_net_SocketAddress::parse(jstr(c.text))), c.address)
        << std::string(jstr(c.text)->view().begin(), jstr(c.text)->view().end());
  }
  // A null text is refused the same way as a malformed one.
  EXPECT_EQ(ovix_net_SocketAddress::parse(nullptr), 0);
}

TEST(SocketAddressTest, WireFormIsLengthAddressPort) {
  ovix_PacketBuffer__ref b = make<ovix_PacketBuffer>(16);
  make<ovix_net_SocketAddress>(static_cast<jint>(0xC0A80114), 35497)->write(*b);
  ASSERT_EQ(b->position(), ovix_net_SocketAddress::kWireSize);
  // The length is 4 in two bytes, then the address's four bytes with the most significant first,
  // then the port the same way: 35497 is 0x8AA9.
  const uint8_t expected[] = {0x00, 0x04, 0xC0, 0xA8, 0x01, 0x14, 0x8A, 0xA9};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(static_cast<uint8_t>(b->array->data[i]), expected[i]);

  // Read back, whatever the leading length says.
  b->array->data[1] = 9;
  // flip makes the written bytes readable from the start, so read begins at the damaged length
  // field.
  b->flip();
  ovix_net_SocketAddress__ref back = make<ovix_net_SocketAddress>();
  back->read(*b);
  EXPECT_EQ(static_cast<uint32_t>(back->address), 0xC0A80114u);
  EXPECT_EQ(back->port, 35497);
  // matches needs both address and port to agree; a port one higher fails.
  EXPECT_TRUE(back->matches(ovix_net_SocketAddress(static_cast<jint>(0xC0A80114), 35497)));
  EXPECT_FALSE(back->matches(ovix_net_SocketAddress(static_cast<jint>(0xC0A80114), 35498)));
}

TEST(SocketAddressTest, TextFormIsDottedAddressColonPort) {
  // A default address prints as zeros. kBroadcast prints as the all-ones dotted form.
  EXPECT_TRUE(make<ovix_net_SocketAddress>()->toText()->equals(jstr(u"0.0.0.0:0")));
  EXPECT_TRUE(make<ovix_net_SocketAddress>(static_cast<jint>(0xC0A80114), 35497)
                  ->toText()
                  ->equals(jstr(u"192.168.1.20:35497")));
  EXPECT_TRUE(make<ovix_net_SocketAddress>(ovix_net_SocketAddress::kBroadcast, 65535)
                  ->toText()
                  ->equals(jstr(u"255.255.255.255:65535")));
}

}  // namespace
